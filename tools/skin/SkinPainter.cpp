/*
 * Blends colours and builds shapes as closures over signed distances, then rasterises them.
 * RoundBox, Circle and Stroke return distance functions, and Outline, Union and Subtract wrap
 * other shapes captured by value. Fill samples a shape at sixteen points in each pixel and blends
 * a paint by the share of points that lie inside. Mix underlies Lighten, Darken and
 * VerticalGradient.
 */
#include "SkinPainter.h"

#include <algorithm>
#include <cmath>

TColor Mix(TColor a, TColor b, double t) {
    // Clamping keeps the ends fixed: a gradient queried above y0 gives a negative t and so returns
    // exactly the top colour.
    t = std::clamp(t, 0.0, 1.0);
    // Each channel is rounded, with halves away from zero. For example, mixing 0 and 255 at 0.5
    // gives 127.5, which rounds to 128.
    auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

TColor Lighten(TColor c, double t) { return Mix(c, clWhite, t); }
TColor Darken(TColor c, double t) { return Mix(c, clBlack, t); }

TShape RoundBox(double left, double top, double right, double bottom, double radius) {
    double cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The box is shrunk by the radius on every side, and the radius is subtracted from the
    // distance again at the end, which rounds the corners. For example, RoundBox(4, 8, 71, 37, 5)
    // has its centre at (37.5, 22.5), hw = 28.5 and hh = 9.5.
    double hw = (right - left) / 2 - radius, hh = (bottom - top) / 2 - radius;
    return [=](TVec p) {
        double qx = std::abs(p.X - cx) - hw, qy = std::abs(p.Y - cy) - hh;
        double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        // The first term is the distance to the shrunk box from outside it. The min/max term gives
        // a negative depth for points inside.
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

TShape Circle(TVec centre, double radius) {
    return [=](TVec p) { return std::hypot(p.X - centre.X, p.Y - centre.Y) - radius; };
}

TShape Stroke(TVec a, TVec b, double width) {
    return [=](TVec p) {
        double dx = b.X - a.X, dy = b.Y - a.Y;
        double length2 = dx * dx + dy * dy;
        // The projection onto the segment is clamped to [0, 1], which gives the stroke round ends.
        // A zero-length stroke becomes a circle of radius width/2 around a.
        double t = length2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0) : 0.0;
        return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy)) - width / 2;
    };
}

TShape Outline(TShape shape, double width) {
    // Taking the absolute value turns the edge into a band that reaches width/2 to each side of
    // it.
    return [=](TVec p) { return std::abs(shape(p)) - width / 2; };
}

TShape Union(TShape a, TShape b) {
    // Union takes the nearer of the two distances. Subtract takes the larger of a and the inside
    // of b turned out. Fill only tests the sign of the result.
    return [=](TVec p) { return std::min(a(p), b(p)); };
}

TShape Subtract(TShape a, TShape b) {
    return [=](TVec p) { return std::max(a(p), -b(p)); };
}

void Fill(TBitmap& bitmap, const TShape& shape, const TPaint& paint, double opacity) {
    constexpr int kSamples = 4;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    inside += shape({x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples}) < 0;
            if (inside == 0)
                continue;
            // For example, 8 of 16 samples inside with an opacity of 0.5 blends a quarter of the
            // paint over the existing pixel.
            double coverage = double(inside) / (kSamples * kSamples) * opacity;
            // The paint is evaluated once, at the pixel centre, however many samples hit the
            // shape.
            TVec centre{x + 0.5, y + 0.5};
            bitmap.SetPixel(x, y, Mix(bitmap.GetPixel(x, y), paint(centre), coverage));
        }
    }
}

void Fill(TBitmap& bitmap, const TShape& shape, TColor color, double opacity) {
    Fill(bitmap, shape, [color](TVec) { return color; }, opacity);
}

TPaint VerticalGradient(TColor top, TColor bottom, double y0, double y1) {
    // For example, VerticalGradient(top, bottom, 8, 37) at y = 22.5 gives t = 0.5, an even mix.
    return [=](TVec p) { return Mix(top, bottom, (p.Y - y0) / (y1 - y0)); };
}

void PaintRows(TBitmap& bitmap, const std::function<TColor(int)>& colorOfRow) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        // The callback runs once per row, not once per pixel.
        TColor color = colorOfRow(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, color);
    }
}

void PaintColumns(TBitmap& bitmap, const std::function<TColor(int)>& colorOfColumn) {
    for (int x = 0; x < bitmap.Width(); ++x) {
        TColor color = colorOfColumn(x);
        for (int y = 0; y < bitmap.Height(); ++y)
            bitmap.SetPixel(x, y, color);
    }
}
