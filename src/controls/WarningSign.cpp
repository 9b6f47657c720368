/*
 * Draws the warning sign row by row with pen lines: an amber fill between two rim pixels on each
 * row, a rim-coloured base, and a black exclamation mark down the centre column.
 */
#include "controls/WarningSign.h"

#include "graphics/TCanvas.h"
#include "graphics/TCanvasState.h"

namespace {

constexpr TColor kAmber = RGB(255, 196, 0);
constexpr TColor kRim = RGB(140, 90, 0);

}

void DrawWarningSign(TCanvas& canvas, int left, int top) {
    TCanvasState saved(canvas);
    const int centre = left + kWarningSignWidth / 2;
    const int last = kWarningSignHeight - 1;
    for (int row = 0; row <= last; ++row) {
        // Half-widths grow from 0 at the apex to 6 at the base.
        const int half = (row * (kWarningSignWidth / 2) + last / 2) / last;
        const int y = top + row;
        canvas.Pen.Color = row == last ? kRim : kAmber;
        canvas.MoveTo(centre - half, y);
        // LineTo leaves out its end point, hence the + 1 that makes each span cover both edge
        // pixels.
        canvas.LineTo(centre + half + 1, y);
        canvas.Pen.Color = kRim;
        canvas.MoveTo(centre - half, y);
        canvas.LineTo(centre - half + 1, y);
        canvas.MoveTo(centre + half, y);
        canvas.LineTo(centre + half + 1, y);
    }
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(centre, top + 4);
    canvas.LineTo(centre, top + 8);
    canvas.MoveTo(centre, top + 9);
    canvas.LineTo(centre, top + 10);
}
