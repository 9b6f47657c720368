/*
 * Converts between units and device pixels by rounding half up. Each value is clamped to plus or
 * minus 1 << 28 before it becomes an int.
 */
#include "graphics/DeviceScale.h"

#include <cmath>

namespace DeviceScale {

namespace {

// Far beyond any screen, and small enough that the results fit an int at every scale we accept.
constexpr double kLimit = 1 << 28;

// Rounds half up: 2.5 gives 3 and -2.5 gives -2.
int Nearest(double value) { return int(std::floor(std::clamp(value, -kLimit, kLimit) + 0.5)); }

}

int ToPixels(int units, double scale) { return Nearest(units * scale); }

TRect EdgesToPixels(const TRect& rect, double scale) {
    if (scale == 1.0)
        return rect;
    return {ToPixels(rect.Left, scale), ToPixels(rect.Top, scale), ToPixels(rect.Right, scale),
            ToPixels(rect.Bottom, scale)};
}

// Scales the size on its own, unlike EdgesToPixels. At 1.5, a rectangle at 1 of width 1 covers
// pixels 2 to 3 there, but 2 to 4 here.
TRect BoundsToPixels(const TRect& rect, double scale) {
    if (scale == 1.0)
        return rect;
    return Bounds(ToPixels(rect.Left, scale), ToPixels(rect.Top, scale), ToPixels(rect.Width(), scale),
                  ToPixels(rect.Height(), scale));
}

// At 1.5, pixel 3 gives ceil(3.5 / 1.5) - 1 = 2; ToPixels(2) is 3 and ToPixels(3) is 5.
int ToUnits(int pixel, double scale) {
    if (scale == 1.0)
        return pixel;
    // ToPixels(u) <= pixel  <=>  u < (pixel + 0.5) / scale.
    return int(std::ceil(std::clamp((pixel + 0.5) / scale, -kLimit, kLimit))) - 1;
}

TPoint ToUnits(TPoint pixel, double scale) { return {ToUnits(pixel.X, scale), ToUnits(pixel.Y, scale)}; }

TRect BoundsToUnits(const TRect& rect, double scale) {
    if (scale == 1.0)
        return rect;
    return Bounds(Nearest(rect.Left / scale), Nearest(rect.Top / scale), Nearest(rect.Width() / scale),
                  Nearest(rect.Height() / scale));
}

}
