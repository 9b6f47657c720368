#pragma once
#include <string_view>
#include <vector>

// One stock glyph as a pixel map: rows of equal length, one letter per pixel, '.' for the
// background (see GlyphArt.cpp for the letters' colours).
struct TGlyphArt {
    const char* FileName;
    std::vector<std::string_view> Rows;
};

const std::vector<TGlyphArt>& StockGlyphArt();
