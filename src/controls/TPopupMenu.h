#pragma once
#include "controls/TMenuItem.h"
#include "toolkit/TContextMenu.h"

#include <memory>

// A menu shown at a screen point, modal until an item is picked or the menu is dismissed (a
// click elsewhere, Escape). The picked item's OnClick runs after the menu has closed.
class TPopupMenu : public TContextMenu {
public:
    explicit TPopupMenu(TComponent* owner);
    const char* ClassName() const override { return "TPopupMenu"; }

    // The root item; the menu shows its visible children.
    TMenuItem& Items() { return *m_items; }
    const TMenuItem& Items() const { return *m_items; }
    void Popup(int x, int y) override;
    int ItemsHeight(const TFont& font) const override;

    TNotifyEvent OnPopup;

private:
    std::unique_ptr<TMenuItem> m_items;
};
