#pragma once
#include "graphics/Types.h"

#include <vector>

class TCanvas;

// One block transfer of the tiling: the covered block `Source` (always at (0, 0)) copied to `Dest`.
struct TTileCopy {
    TRect Dest;
    TRect Source;
    bool operator==(const TTileCopy&) const = default;
};

// The copies that fill (0, 0)-(width, height) from one tile of tileWidth x tileHeight at (0, 0):
// the covered block doubles alternately downward and rightward until one side is complete, then
// grows along the other side alone, the last copy of each direction cut to what is missing.
// A tile of zero width or height makes no progress and gives no copies.
std::vector<TTileCopy> TileCopies(int tileWidth, int tileHeight, int width, int height);

// Carries out TileCopies within `canvas`, by its copy mode.
void TileImage(TCanvas& canvas, int tileWidth, int tileHeight, int width, int height);
