#pragma once
#include "graphics/Color.h"
#include "graphics/Types.h"
#include "text/AnsiString.h"

class TCanvas;

// One row of a list or a menu: lit, it is filled with the highlight colour and its text drawn in
// the highlight text colour; unlit, its text is drawn in `textColor` over what is there. The
// text starts `indent` pixels into the row, centred vertically and clipped to the row; with
// `accelerators`, "&" underlines the letter after it. The canvas is left as it was.
void PaintItemRow(TCanvas& canvas, const TRect& row, int indent, const AnsiString& text, bool lit, TColor textColor,
                  bool accelerators);
