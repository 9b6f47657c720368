/*
 * Draws classic 3D borders as rings of one-pixel lines. Each ring shrinks the rectangle by one on
 * every side, so the next ring lies inside it.
 */
#include "toolkit/Bevel.h"

#include "graphics/TCanvas.h"

void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 1;
    // Stops early once the rectangle is empty; {0,0,20,10} with width 2 ends as {2,2,18,8}.
    for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
        canvas.Pen.Color = topLeft;
        canvas.MoveTo(rect.Left, rect.Bottom - 1);
        canvas.LineTo(rect.Left, rect.Top);
        canvas.LineTo(rect.Right - 1, rect.Top);
        canvas.Pen.Color = bottomRight;
        canvas.MoveTo(rect.Right - 1, rect.Top);
        canvas.LineTo(rect.Right - 1, rect.Bottom - 1);
        canvas.LineTo(rect.Left - 1, rect.Bottom - 1);
        rect = {rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
}

TRect DrawSunkenEdge(TCanvas& canvas, TRect rect) {
    // The outer ring is shadow over highlight, the inner one dark shadow over light; {0,0,100,21}
    // returns {2,2,98,19}.
    Frame3D(canvas, rect, clBtnShadow, clBtnHighlight);
    Frame3D(canvas, rect, cl3DDkShadow, cl3DLight);
    return rect;
}

TRect DrawButtonEdge(TCanvas& canvas, TRect rect, bool pressed) {
    // Pressed puts the dark colours on the top and left, so the edge looks pushed in.
    if (pressed) {
        Frame3D(canvas, rect, cl3DDkShadow, clBtnHighlight);
        Frame3D(canvas, rect, clBtnShadow, cl3DLight);
    } else {
        Frame3D(canvas, rect, clBtnHighlight, cl3DDkShadow);
        Frame3D(canvas, rect, cl3DLight, clBtnShadow);
    }
    return rect;
}
