/*
 * Converts a bitmap to opaque grey in place, row by row.
 */
#include "controls/ToGrayscale.h"

#include "graphics/TBitmap.h"

void ToGrayscale(TBitmap& bitmap) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        TPixel* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TPixel p = row[x];
            const unsigned red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
            // The weights sum to 256, so the shift divides by 256 and white stays 255.
            const TPixel grey = (28 * blue + 151 * green + 77 * red) >> 8;
            row[x] = 0xFF000000u | (grey << 16) | (grey << 8) | grey;
        }
    }
}
