/*
 * Runs OnPopup, shows the item tree in a modal window at the given point, then clicks the item
 * picked there.
 */
#include "toolkit/TPopupMenu.h"

#include "toolkit/PopupMenuWindow.h"

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), m_items(std::make_unique<TMenuItem>(nullptr)) {}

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
    // The window is closed before the click, and picked points into this menu's items, so the
    // click happens only while the menu still exists.
    if (picked && alive.Alive())
        picked->Click();
}
