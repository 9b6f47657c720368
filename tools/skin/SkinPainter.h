#pragma once
#include "graphics/Color.h"
#include "graphics/TBitmap.h"

#include <functional>

// Anti-aliased drawing for the skin pictures: shapes are signed distance functions (negative
// inside, in pixels), covered by 4 x 4 samples a pixel and blended over what is there.

struct TVec {
    double X = 0;
    double Y = 0;
};

using TShape = std::function<double(TVec)>;
using TPaint = std::function<TColor(TVec)>;

TColor Mix(TColor a, TColor b, double t);   // t = 0 gives a, 1 gives b
TColor Lighten(TColor c, double t);         // towards white
TColor Darken(TColor c, double t);          // towards black

// A box from (left, top) to (right, bottom) with rounded corners.
TShape RoundBox(double left, double top, double right, double bottom, double radius);
TShape Circle(TVec centre, double radius);
// A line from a to b drawn `width` thick with round ends.
TShape Stroke(TVec a, TVec b, double width);
// The outline of a shape, `width` thick, centred on its edge.
TShape Outline(TShape shape, double width);
TShape Union(TShape a, TShape b);
TShape Subtract(TShape a, TShape b);

// Blends `paint` over the pixels the shape covers, with `opacity` on top of the coverage.
void Fill(TBitmap& bitmap, const TShape& shape, const TPaint& paint, double opacity = 1.0);
void Fill(TBitmap& bitmap, const TShape& shape, TColor color, double opacity = 1.0);

// A colour that runs from `top` at y0 to `bottom` at y1 (clamped outside).
TPaint VerticalGradient(TColor top, TColor bottom, double y0, double y1);
// Every pixel of the bitmap from `colorOfRow`.
void PaintRows(TBitmap& bitmap, const std::function<TColor(int)>& colorOfRow);
void PaintColumns(TBitmap& bitmap, const std::function<TColor(int)>& colorOfColumn);
