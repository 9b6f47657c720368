#pragma once
#include "graphics/Types.h"

class TBitmap;

// Draws `source` stretched over the pixel rectangle `dest` of `target`, the part inside `visible`
// only. Each target pixel takes the mean of the source pixels it covers, weighted by the area it
// covers of each, and is blended over what is there. At a whole ratio every target pixel lies in
// one source pixel and is an exact copy of it; at a fractional one, pixels on a seam between two
// source pixels mix them. With `transparent`, source pixels of the transparent colour weigh
// nothing, so a picture's edge against its transparent colour blends as well.
void DrawAreaSampled(TBitmap& target, const TRect& visible, const TRect& dest, const TBitmap& source,
                     bool transparent);
