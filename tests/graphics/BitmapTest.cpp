#include "CoreTestSupport.h"
#include "graphics/TCanvas.h"

#include <gtest/gtest.h>

namespace {

TEST(Bitmap, SetSizeKeepsWhatFitsAndFillsTheRest) {
    TBitmap bitmap = FromArt({"rg", "b#"});
    bitmap.SetSize(3, 1, clBlack);
    EXPECT_EQ(Art(bitmap), "rg#\n");
    bitmap.SetSize(-4, 2);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, PixelAccessOutOfRange) {
    TBitmap bitmap(2, 2, clRed);
    bitmap.SetPixel(-1, 0, clBlue);
    bitmap.SetPixel(2, 1, clBlue);
    EXPECT_EQ(Art(bitmap), "rr\nrr\n");
    EXPECT_EQ(bitmap.GetPixel(0, 2), clBlack);
    EXPECT_EQ(bitmap.GetPixel(-1, -1), clBlack);
}

TEST(Bitmap, TransparentColorIsBottomLeftPixel) {
    EXPECT_EQ(FromArt({"rg", "b#"}).TransparentColor(), clBlue);
    EXPECT_EQ(TBitmap().TransparentColor(), clWhite);
}

TEST(Bitmap, CopiesAreIndependent) {
    TBitmap original(1, 1, clRed);
    original.SetTransparent(true);
    TBitmap copy = original;
    std::unique_ptr<TGraphic> clone = original.Clone();
    original.SetPixel(0, 0, clBlue);
    EXPECT_EQ(copy.GetPixel(0, 0), clRed);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(clone->AsBitmap().GetPixel(0, 0), clRed);
}

TEST(Bitmap, ResizingResetsTheCanvasClip) {
    TBitmap bitmap(2, 2);
    bitmap.Canvas().SetClipRect({0, 0, 1, 1});
    bitmap.SetSize(4, 3);
    EXPECT_EQ(bitmap.Canvas().ClipRect(), (TRect{0, 0, 4, 3}));
}

}
