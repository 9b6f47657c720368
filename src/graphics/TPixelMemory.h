#pragma once
#include "graphics/Color.h"

// Memory that a bitmap's pixels can live in instead of the heap: a window's frame that the window
// system reads without a copy. A bitmap made over it takes its room there and gives it back.
class TPixelMemory {
public:
    virtual ~TPixelMemory() = default;
    // Room for width * height pixels, row after row without gaps, or nullptr when there is none
    // (the bitmap then keeps its pixels on the heap).
    virtual TPixel* Allocate(int width, int height) = 0;
    // Gives back room that Allocate gave.
    virtual void Free(TPixel* pixels) = 0;
};
