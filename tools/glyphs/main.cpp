// Writes the two-frame stock glyph bitmaps of the image button into the folder given as the
// only argument. Each bitmap holds the enabled image in its left half and the disabled one in its
// right half, drawn only in the sixteen classic colours, on an olive background that the button
// takes as the transparent colour (the bottom-left pixel). Saved as 24-bit BMP.
#include "GlyphArt.h"

#include "graphics/TBitmap.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr TColor kBackground = RGB(128, 128, 0);   // olive
constexpr TColor kShadow = RGB(128, 128, 128);
constexpr TColor kHighlight = clWhite;

TColor LetterColor(char letter) {
    switch (letter) {
    case 'g': return RGB(0, 128, 0);
    case 'G': return RGB(0, 255, 0);
    case 'r': return RGB(128, 0, 0);
    case 'R': return RGB(255, 0, 0);
    case 'b': return RGB(0, 0, 128);
    case 'B': return RGB(0, 0, 255);
    case 'y': return RGB(255, 255, 0);
    case 't': return RGB(0, 128, 128);
    case 'k': return RGB(0, 0, 0);
    case 'w': return RGB(255, 255, 255);
    }
    throw std::invalid_argument(std::string("no colour for the letter ") + letter);
}

// Dark pixels make the disabled frame's shape; light ones (white, yellow, lime) fall away there.
bool IsInk(char letter) {
    if (letter == '.')
        return false;
    const TColor c = LetterColor(letter);
    return GetRValue(c) * 77 + GetGValue(c) * 151 + GetBValue(c) * 28 < 180 * 256;
}

// The disabled frame is embossed: the shape in grey, with a white copy one pixel right and below
// where the grey does not cover it.
TBitmap DrawGlyph(const TGlyphArt& art) {
    const int size = int(art.Rows.front().size());
    const int height = int(art.Rows.size());
    TBitmap bitmap(2 * size, height, kBackground);
    auto ink = [&](int x, int y) { return x >= 0 && y >= 0 && IsInk(art.Rows[std::size_t(y)][std::size_t(x)]); };
    for (int y = 0; y < height; ++y) {
        if (int(art.Rows[std::size_t(y)].size()) != size)
            throw std::invalid_argument(std::string(art.FileName) + ": rows of different lengths");
        for (int x = 0; x < size; ++x) {
            const char letter = art.Rows[std::size_t(y)][std::size_t(x)];
            if (letter != '.')
                bitmap.SetPixel(x, y, LetterColor(letter));
            if (ink(x, y))
                bitmap.SetPixel(size + x, y, kShadow);
            else if (ink(x - 1, y - 1))
                bitmap.SetPixel(size + x, y, kHighlight);
        }
    }
    return bitmap;
}

}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyphs <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        for (const TGlyphArt& art : StockGlyphArt())
            DrawGlyph(art).SaveToBmpFile((folder / art.FileName).string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "glyphs: %s\n", error.what());
        return 1;
    }
    return 0;
}
