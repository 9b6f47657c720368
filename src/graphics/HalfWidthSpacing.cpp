/*
 * Trims a half-width glyph's bitmap to its inked columns, then sets its left bearing and advance
 * so the ink starts at the pen, one blank column follows, and ink at most two columns wide also
 * gets one blank column before it.
 */
#include "graphics/HalfWidthSpacing.h"

#include <algorithm>

namespace {

constexpr int kNarrowInk = 2;

bool ColumnInked(const TGlyph& glyph, int column) {
    for (int row = 0; row < glyph.Rows; ++row)
        if (glyph.Coverage[std::size_t(row) * glyph.Width + column] != 0)
            return true;
    return false;
}

}

void SpaceHalfWidthGlyph(TGlyph& glyph, int cellAdvance, int pixelSize) {
    // Only cells of about half the pixel size change. At pixel size 16, advance 8 passes (16 ≤ 17)
    // and advance 9 returns (18 > 17).
    if (2 * cellAdvance > pixelSize + 1)
        return;
    int first = 0;
    while (first < glyph.Width && !ColumnInked(glyph, first))
        ++first;
    if (first == glyph.Width)
        return;
    int last = glyph.Width - 1;
    // No bound is needed here: column `first` is known to be inked.
    while (!ColumnInked(glyph, last))
        --last;
    const int width = last - first + 1;
    std::vector<std::uint8_t> ink(std::size_t(width) * glyph.Rows);
    for (int row = 0; row < glyph.Rows; ++row)
        std::copy_n(glyph.Coverage.begin() + std::ptrdiff_t(row) * glyph.Width + first, width,
                    ink.begin() + std::ptrdiff_t(row) * width);
    glyph.Coverage = std::move(ink);
    glyph.Width = width;
    // Points and strokes (". , : ; ! ' |") keep a blank column before them too, or "x.jpg"
    // reads as one word.
    glyph.Left = width <= kNarrowInk ? 1 : 0;
    glyph.Advance = glyph.Left + width + 1;
}
