#pragma once
#include "graphics/Types.h"
#include "text/AnsiString.h"
#include "toolkit/ControlTypes.h"

class TCanvas;

// The window frame the toolkit draws itself for bsSingle and bsToolWindow forms: a raised
// 3-pixel border and a caption bar with the title and a close box. bsNone has no frame.
namespace FormFrame {

// Thickness of the frame on each side (Left, Top, Right, Bottom).
TRect Size(TFormBorderStyle style);
// The caption bar and the close box, in window coordinates of a window `width` wide.
TRect CaptionRect(TFormBorderStyle style, int width);
TRect CloseBoxRect(TFormBorderStyle style, int width);

struct State {
    bool active = true;
    bool closeBoxDown = false;
};

// Draws the frame of a window of `size` on a canvas whose origin is the window's top-left.
void Paint(TCanvas& canvas, TFormBorderStyle style, TPoint size, const AnsiString& title, State state);

}
