#pragma once
#include <cstdint>
#include <vector>

// One rendered glyph: coverage 0..255 per pixel, placed relative to the pen on the baseline.
struct TGlyph {
    int Advance = 0;   // whole pixels; measurement and drawing both step by it
    int Left = 0;      // from the pen to the first column
    int Top = 0;       // from the baseline up to the first row
    int Width = 0;
    int Rows = 0;
    std::vector<std::uint8_t> Coverage;   // Rows x Width, row by row
};
