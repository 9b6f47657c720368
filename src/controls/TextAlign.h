#pragma once
#include "graphics/TCanvas.h"
#include "toolkit/ControlTypes.h"

// The canvas's horizontal text alignment for a control's Alignment.
inline TTextAlign ToTextAlign(TAlignment alignment) {
    switch (alignment) {
    case taCenter: return TTextAlign::Center;
    case taRightJustify: return TTextAlign::Right;
    case taLeftJustify: return TTextAlign::Left;
    }
    return TTextAlign::Left;
}
