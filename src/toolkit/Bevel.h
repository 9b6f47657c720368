#pragma once
#include "graphics/Color.h"
#include "graphics/Types.h"

class TCanvas;

// The classic 3D edge: `width` rings, `topLeft` on the left and top sides and `bottomRight` on the
// right and bottom; `rect` shrinks by the rings drawn.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width = 1);
// The sunken two-ring border of edits and drop-down lists; returns the area inside it.
TRect DrawSunkenEdge(TCanvas& canvas, TRect rect);
// The raised two-ring border of buttons; pressed draws it sunken. Returns the area inside it.
TRect DrawButtonEdge(TCanvas& canvas, TRect rect, bool pressed);
