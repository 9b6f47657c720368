#pragma once
#include "graphics/Types.h"

// Lengths in units (the designs' numbers, what the controls lay out in) and in device pixels,
// at a scale of pixels per unit (1, 1.25, 1.5, 2 ...).
//
// A coordinate in units maps to the pixel edge nearest to it, so that rectangles which touch in
// units touch in pixels, and a pixel maps back to the unit cell that covers it.
namespace DeviceScale {

// The pixel edge of a coordinate: floor(units * scale + 0.5).
int ToPixels(int units, double scale);
// Each edge mapped on its own: what drawing into a rectangle covers.
TRect EdgesToPixels(const TRect& rect, double scale);
// The position mapped and the size scaled: a window's bounds, whose pixel size is its back buffer's.
TRect BoundsToPixels(const TRect& rect, double scale);
// The unit cell whose pixels contain `pixel`: the largest u with ToPixels(u) <= pixel.
int ToUnits(int pixel, double scale);
TPoint ToUnits(TPoint pixel, double scale);
// The inverse of BoundsToPixels: position and size divided and rounded to the nearest unit.
TRect BoundsToUnits(const TRect& rect, double scale);

}
