#pragma once

class TBitmap;

// Turns every pixel into its grey, (28 x blue + 151 x green + 77 x red) >> 8, and makes it opaque.
// Pure red becomes 76, pure green 150, pure blue 27, white stays 255.
void ToGrayscale(TBitmap& bitmap);
