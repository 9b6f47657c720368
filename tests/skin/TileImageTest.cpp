/*
 * Tests TileCopies, which plans how a tile at the area's origin fills a larger area by copying
 * what is already filled, down and right, doubling each time until the last copy takes only the
 * rest. Each TTileCopy pairs destination bounds with source bounds at the origin. TileImage then
 * applies such a plan on a canvas.
 */
#include "graphics/CoreTestSupport.h"
#include "graphics/TCanvas.h"
#include "skin/TileImage.h"

#include <gtest/gtest.h>

namespace {

TEST(TileImage, TenByTenTileOnThirtyFiveByTwentyFiveDoublesDownRightDownRight) {
    // Trace for a 10×10 tile in 35×25: down 10 rows gives 10×20, right gives 20×20, down the
    // remaining 5 rows gives 20×25, then right the remaining 15 columns gives 35×25.
    std::vector<TTileCopy> expected = {
        {Bounds(0, 10, 10, 10), Bounds(0, 0, 10, 10)},   // downward, ch 10 -> 20
        {Bounds(10, 0, 10, 20), Bounds(0, 0, 10, 20)},   // rightward, cw 10 -> 20
        {Bounds(0, 20, 20, 5), Bounds(0, 0, 20, 5)},     // downward, 5 rows, ch 25
        {Bounds(20, 0, 15, 25), Bounds(0, 0, 15, 25)},   // rightward, 15 columns, cw 35
    };
    EXPECT_EQ(TileCopies(10, 10, 35, 25), expected);
}

TEST(TileImage, OneSideCompleteGrowsAlongTheOtherAlone) {
    // A full-height tile only goes right; a full-width one only goes down.
    std::vector<TTileCopy> right = {{Bounds(4, 0, 4, 9), Bounds(0, 0, 4, 9)},
                                    {Bounds(8, 0, 2, 9), Bounds(0, 0, 2, 9)}};
    // A 4×9 tile in 10×9 is already full height: right 4 columns makes 8, then the last 2 columns.
    EXPECT_EQ(TileCopies(4, 9, 10, 9), right);
    std::vector<TTileCopy> down = {{Bounds(0, 3, 12, 3), Bounds(0, 0, 12, 3)},
                                   {Bounds(0, 6, 12, 1), Bounds(0, 0, 12, 1)}};
    // Width 12 already covers 10, so copies go down only and keep the tile's full width of 12; 3
    // rows make 6, then 1 row makes 7.
    EXPECT_EQ(TileCopies(12, 3, 10, 7), down);
}

// Doubling a zero-sized tile could never grow it, so both that and an already covering tile give
// an empty plan.
TEST(TileImage, NoCopiesForATileAtLeastAsLargeOrOfZeroSize) {
    EXPECT_TRUE(TileCopies(35, 25, 35, 25).empty());
    EXPECT_TRUE(TileCopies(50, 40, 35, 25).empty());
    EXPECT_TRUE(TileCopies(0, 10, 35, 25).empty());
    EXPECT_TRUE(TileCopies(10, 0, 35, 25).empty());
}

TEST(TileImage, CopiesFillTheAreaWithTheTile) {
    TBitmap bitmap(7, 5, clWhite);
    bitmap.SetPixel(0, 0, clRed);
    bitmap.SetPixel(1, 1, clBlue);
    // The 2×2 corner, red at (0,0) and blue at (1,1) on white, is the tile that repeats across
    // 7×5.
    TileImage(bitmap.Canvas(), 2, 2, 7, 5);
    EXPECT_EQ(Art(bitmap), "r.r.r.r\n"
                           ".b.b.b.\n"
                           "r.r.r.r\n"
                           ".b.b.b.\n"
                           "r.r.r.r\n");
}

}
