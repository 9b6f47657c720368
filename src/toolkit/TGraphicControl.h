#pragma once
#include "toolkit/TControl.h"

// A control without a window of its own: it paints on its parent's surface with the canvas lent
// to Paint, takes mouse input through its parent, and never takes the focus.
// Graphic controls paint below their parent's windowed children, as in the classic toolkit.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
    const char* ClassName() const override { return "TGraphicControl"; }
};
