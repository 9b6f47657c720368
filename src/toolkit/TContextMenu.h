#pragma once
#include "graphics/TFont.h"
#include "toolkit/TComponent.h"

// What a control pops up on a right click. The framework knows only that a menu shows at a
// screen point and how tall its items stand; the menus themselves are controls.
class TContextMenu : public TComponent {
public:
    using TComponent::TComponent;

    // Shows the menu with its top-left corner at the screen point (moved into the work area).
    virtual void Popup(int x, int y) = 0;
    // The height of the visible items, measured with the font.
    virtual int ItemsHeight(const TFont& font) const = 0;
};
