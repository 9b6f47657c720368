// Drawing at a scale: units mapped to pixels, lines a unit thick, pictures through the area
// filter, layers copied pixel for pixel, text with the font at its scaled height.
#include "CoreTestSupport.h"
#include "graphics/DeviceScale.h"
#include "graphics/FontEngine.h"
#include "graphics/TCanvas.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceScale, UnitsMapToTheNearestPixelEdgeAndPixelsBackToTheirUnit) {
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        for (int u = -40; u <= 40; ++u) {
            const int edge = DeviceScale::ToPixels(u, scale);
            EXPECT_LE(std::abs(edge - u * scale), 0.5) << scale << " " << u;
            // Every pixel of the unit's cell maps back to the unit.
            for (int p = edge; p < DeviceScale::ToPixels(u + 1, scale); ++p)
                EXPECT_EQ(DeviceScale::ToUnits(p, scale), u) << scale << " pixel " << p;
        }
        const TRect bounds = Bounds(-7, 13, 415, 350);
        EXPECT_EQ(DeviceScale::BoundsToUnits(DeviceScale::BoundsToPixels(bounds, scale), scale), bounds) << scale;
    }
    EXPECT_EQ(DeviceScale::BoundsToPixels(Bounds(10, 20, 415, 350), 2.0), Bounds(20, 40, 830, 700));
    EXPECT_EQ(DeviceScale::EdgesToPixels({1, 1, 2, 2}, 1.5), TRect({2, 2, 3, 3}));
}

TBitmap Scaled(int width, int height, double scale) { return TBitmap::AtScale(width, height, scale); }

TEST(ScaledCanvas, FillsAndLinesCoverTheirUnitCells) {
    TBitmap bitmap = Scaled(4, 3, 2.0);
    ASSERT_EQ(bitmap.Width(), 8);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clRed;
    canvas.FillRect({0, 0, 1, 1});
    canvas.MoveTo(1, 2);
    canvas.LineTo(4, 2);
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(3, 0);
    canvas.LineTo(3, 2);
    EXPECT_EQ(Art(bitmap), Lines({"rr....bb", "rr....bb", "......bb", "......bb", "..######", "..######"}));
}

TEST(ScaledCanvas, OriginAndClipAreInUnits) {
    TBitmap bitmap = Scaled(4, 2, 2.0);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetOrigin({1, 0});
    canvas.SetClipRect({1, 0, 3, 1});
    canvas.Brush.Color = clBlack;
    canvas.FillRect({-5, -5, 50, 50});
    EXPECT_EQ(Art(bitmap), Lines({"..####..", "..####..", "........", "........"}));
}

// At a whole scale every picture pixel becomes a block of its own colour, transparency kept; at
// 1.5 the pixels on a seam are mixed, and nothing else.
TEST(ScaledCanvas, PicturesAreCopiedBlockForBlockAtWholeScalesAndBlendedOnSeamsOtherwise) {
    TBitmap picture = FromArt({"r#", "b."});
    picture.SetTransparent(false);
    TBitmap doubled = Scaled(2, 2, 2.0);
    doubled.Canvas().Draw(0, 0, picture);
    EXPECT_EQ(Art(doubled), Lines({"rr##", "rr##", "bb..", "bb.."}));

    TBitmap keyed = FromArt({"r#", ".."});
    keyed.SetTransparent(true);
    TBitmap over = Scaled(2, 2, 2.0);
    over.Canvas().Brush.Color = clBlue;
    over.Canvas().FillRect({0, 0, 2, 2});
    over.Canvas().Draw(0, 0, keyed);
    EXPECT_EQ(Art(over), Lines({"rr##", "rr##", "bbbb", "bbbb"}));

    TBitmap half = Scaled(2, 1, 1.5);
    ASSERT_EQ(half.Width(), 3);
    half.Canvas().Draw(0, 0, FromArt({"r#"}));
    EXPECT_EQ(half.GetPixel(0, 0), clRed);
    EXPECT_EQ(half.GetPixel(1, 0), RGB(128, 0, 0));
    EXPECT_EQ(half.GetPixel(2, 0), clBlack);
}

TEST(ScaledCanvas, ALayerAtTheCanvasScaleIsCopiedPixelForPixel) {
    TBitmap layer = Scaled(2, 1, 1.5);
    layer.SetPixel(0, 0, clRed);
    layer.SetPixel(1, 0, clBlack);
    layer.SetPixel(2, 0, clBlue);
    TBitmap target = Scaled(4, 1, 1.5);
    target.Canvas().Draw(1, 0, layer);
    EXPECT_EQ(Art(target), Lines({"..r#b.", "......"}));
}

// Of the pixels that are not white, the bounding box.
TRect InkBox(const TBitmap& bitmap) {
    TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.GetPixel(x, y) != clWhite)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    return box;
}

// The text of a 2x canvas is drawn with the font at twice its height, not enlarged, where the
// unit text's characters stand, scaled: as tall as the 24-pixel font's text, as wide as twice the
// unit text.
TEST(ScaledCanvas, TextIsDrawnWithTheFontAtItsScaledHeightWhereTheUnitTextStands) {
    const AnsiString text = GBK("密码Ab x.jpg");
    TBitmap single = Scaled(90, 16, 1.0), twice = Scaled(90, 16, 2.0), big(180, 32);
    for (TBitmap* bitmap : {&single, &twice, &big}) {
        TCanvas& canvas = bitmap->Canvas();
        canvas.Font.SetHeight(bitmap == &big ? 24 : 12);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.TextOut(bitmap == &big ? 4 : 2, bitmap == &big ? 4 : 2, text);
    }
    const TRect one = InkBox(single), two = InkBox(twice), tall = InkBox(big);
    EXPECT_EQ(two.Top, tall.Top);
    EXPECT_EQ(two.Bottom, tall.Bottom);
    EXPECT_NEAR(two.Left, 2 * one.Left, 1);
    EXPECT_NEAR(two.Right, 2 * one.Right, 2);
    EXPECT_LE(two.Right, 2 * (2 + twice.Canvas().TextWidth(text)));
    // Finer than units: some 2x2 block mixes colours.
    bool finer = false;
    for (int y = 0; y < 32 && !finer; y += 2)
        for (int x = 0; x < 180 && !finer; x += 2)
            finer = twice.GetPixel(x, y) != twice.GetPixel(x + 1, y) || twice.GetPixel(x, y) != twice.GetPixel(x, y + 1);
    EXPECT_TRUE(finer);
    EXPECT_EQ(twice.Canvas().TextWidth(text), single.Canvas().TextWidth(text));
}

}
