/*
 * Shows the root item's children in a modal window and adds up their heights. Popup raises
 * OnPopup, runs the window, and clicks the picked item only after the window is gone, stopping if
 * the menu was destroyed meanwhile.
 */
#include "controls/TPopupMenu.h"

#include "controls/PopupMenuWindow.h"

TPopupMenu::TPopupMenu(TComponent* owner) : TContextMenu(owner), m_items(std::make_unique<TMenuItem>(nullptr)) {}

void TPopupMenu::Popup(int x, int y) {
    TComponentTracker alive(this);
    if (OnPopup)
        OnPopup(this);
    if (!alive.Alive())
        return;
    TMenuItem* picked = nullptr;
    {
        TPopupMenuWindow window(*m_items, {x, y});
        if (window.ShowModal() == mrOk)
            picked = window.Picked();
    }
    if (picked && alive.Alive())
        picked->Click();
}

int TPopupMenu::ItemsHeight(const TFont& font) const {
    int total = 0;
    for (int i = 0; i < m_items->Count(); ++i) {
        const TMenuItem* item = m_items->Items(i);
        // Hidden items take no height.
        if (!item->Visible())
            continue;
        int width = 0, height = 0;
        item->MeasureItem(font, width, height);
        total += height;
    }
    return total;
}
