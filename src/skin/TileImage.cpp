/*
 * Plans the block copies that fill an area from one tile at its top-left corner, then runs them on
 * a canvas that copies onto itself, so each copy repeats parts already filled.
 */
#include "skin/TileImage.h"

#include "graphics/TCanvas.h"

#include <algorithm>

std::vector<TTileCopy> TileCopies(int tileWidth, int tileHeight, int width, int height) {
    std::vector<TTileCopy> copies;
    if (tileWidth <= 0 || tileHeight <= 0)
        return copies;
    int cw = tileWidth, ch = tileHeight;
    bool downward = ch < height;
    // Example: a 10 x 10 tile over 35 x 25 gives 10 rows down, then 10 columns right (20 tall),
    // then 5 rows down (20 wide), then 15 columns right, four copies in all.
    while (ch < height || cw < width) {
        if (downward) {
            int rows = std::min(ch, height - ch);
            copies.push_back({Bounds(0, ch, cw, rows), Bounds(0, 0, cw, rows)});
            ch += rows;
            downward = cw >= width;
        } else {
            int columns = std::min(cw, width - cw);
            copies.push_back({Bounds(cw, 0, columns, ch), Bounds(0, 0, columns, ch)});
            cw += columns;
            downward = ch < height;
        }
    }
    return copies;
}

void TileImage(TCanvas& canvas, int tileWidth, int tileHeight, int width, int height) {
    for (const TTileCopy& copy : TileCopies(tileWidth, tileHeight, width, height))
        canvas.CopyRect(copy.Dest, canvas, copy.Source);
}
