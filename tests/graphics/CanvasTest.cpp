/*
 * Tests for TCanvas drawing on a TBitmap: lines and pen styles, rectangles and fills, Draw and
 * StretchDraw with colour-key transparency and alpha, CopyRect with overlap, out-of-range sources
 * and origins, clipping, coordinate origins, and TCanvasState restoring. Each expectation is text
 * art built with Lines and compared with Art. Table-driven tests make a fresh bitmap for every
 * case so no case sees another's drawing.
 */
#include "CoreTestSupport.h"
#include "graphics/TCanvas.h"
#include "graphics/TCanvasState.h"
#include "text/Exception.h"

#include <gtest/gtest.h>

namespace {

// LineTo draws from the pen position up to but not including the end point, then moves the pen
// there. A zero-length line draws nothing. In "shallow", (0,3) to (4,1) steps 4 across and 2 up,
// painting (0,3), (1,2), (2,2) and (3,1).
TEST(Canvas, LineToLeavesTheEndPointUndrawn) {
    struct Case {
        const char* name;
        TPoint from, to;
        std::vector<std::string> expected;
    } cases[] = {
        {"right", {0, 0}, {3, 0}, {"###.", "....", "....", "...."}},
        {"left", {3, 1}, {0, 1}, {"....", ".###", "....", "...."}},
        {"down", {2, 0}, {2, 3}, {"..#.", "..#.", "..#.", "...."}},
        {"diagonal", {0, 0}, {3, 3}, {"#...", ".#..", "..#.", "...."}},
        {"shallow", {0, 3}, {4, 1}, {"....", "...#", ".##.", "#..."}},
        {"single point", {1, 1}, {1, 1}, {"....", "....", "....", "...."}},
    };
    for (const auto& c : cases) {
        TBitmap bitmap(4, 4);
        TCanvas& canvas = bitmap.Canvas();
        canvas.MoveTo(c.from.X, c.from.Y);
        canvas.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(Art(bitmap), Lines(c.expected)) << c.name;
        EXPECT_EQ(canvas.PenPos(), c.to) << c.name;
    }
}

// The second segment starts at (3,0), the pixel the first segment left undrawn, so the corner is
// filled. The final end point (3,2) stays blank.
TEST(Canvas, PolylineJoinsWithoutGaps) {
    TBitmap bitmap(4, 3);
    TCanvas& canvas = bitmap.Canvas();
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    canvas.LineTo(3, 2);
    EXPECT_EQ(Art(bitmap), Lines({"####", "...#", "...."}));
}

TEST(Canvas, PenStylesAndWidth) {
    TBitmap bitmap(30, 5);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.Style = TPenStyle::psDash;
    canvas.MoveTo(0, 0);
    canvas.LineTo(30, 0);
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.MoveTo(0, 1);
    canvas.LineTo(30, 1);
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 3;
    canvas.Pen.Color = clRed;
    canvas.MoveTo(1, 3);
    canvas.LineTo(4, 3);
    // The dash over 30 pixels gives 18 drawn, 6 gap and 6 drawn. psClear paints nothing. The red
    // width-3 pen paints a 3x3 block around each of x = 1..3 on row 3, which covers columns 0–4
    // and rows 2–4 even though the end point x = 4 is not drawn.
    EXPECT_EQ(Art(bitmap), Lines({std::string(18, '#') + std::string(6, '.') + std::string(6, '#'),
                                  std::string(30, '.'),
                                  "rrrrr" + std::string(25, '.'),
                                  "rrrrr" + std::string(25, '.'),
                                  "rrrrr" + std::string(25, '.')}));
}

TEST(Canvas, RectangleOutlineOnTheEdgesAndBrushInside) {
    struct Case {
        const char* name;
        TPenStyle pen;
        TBrushStyle brush;
        TRect rect;
        std::vector<std::string> expected;
    } cases[] = {
        {"pen and brush", TPenStyle::psSolid, TBrushStyle::bsSolid, {1, 1, 5, 4},
         {"......", ".####.", ".#rr#.", ".####.", "......"}},
        {"clear brush", TPenStyle::psSolid, TBrushStyle::bsClear, {0, 0, 4, 3},
         {"####..", "#..#..", "####..", "......", "......"}},
        {"clear pen fills the whole rectangle", TPenStyle::psClear, TBrushStyle::bsSolid, {1, 1, 3, 3},
         {"......", ".rr...", ".rr...", "......", "......"}},
        {"one pixel high", TPenStyle::psSolid, TBrushStyle::bsSolid, {1, 2, 4, 3},
         {"......", "......", ".###..", "......", "......"}},
        {"one pixel wide", TPenStyle::psSolid, TBrushStyle::bsSolid, {5, 0, 6, 3},
         {".....#", ".....#", ".....#", "......", "......"}},
        {"empty", TPenStyle::psSolid, TBrushStyle::bsSolid, {3, 3, 3, 5},
         {"......", "......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        TBitmap bitmap(6, 5);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Pen.Style = c.pen;
        canvas.Brush.Style = c.brush;
        canvas.Brush.Color = clRed;
        canvas.MoveTo(0, 4);
        canvas.Rectangle(c.rect);
        EXPECT_EQ(Art(bitmap), Lines(c.expected)) << c.name;
        // Rectangle does not move the pen position set by MoveTo(0, 4).
        EXPECT_EQ(canvas.PenPos(), (TPoint{0, 4})) << c.name;
    }
}

TEST(Canvas, FillRectUsesTheBrush) {
    TBitmap bitmap(3, 2);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clBlue;
    canvas.FillRect({1, 0, 3, 1});
    canvas.Brush.Style = TBrushStyle::bsClear;
    // A bsClear brush makes FillRect do nothing. Only the first, blue fill shows.
    canvas.FillRect({0, 0, 3, 2});
    EXPECT_EQ(Art(bitmap), Lines({".bb", "..."}));
}

TEST(Canvas, DrawHonoursTransparency) {
    // The bottom-left pixel (red) is the transparent colour.
    TBitmap sprite = FromArt({"bgr", "rr#"});
    TBitmap opaque(4, 3), keyed(4, 3);
    opaque.Canvas().Draw(1, 1, sprite);
    sprite.SetTransparent(true);
    keyed.Canvas().Draw(1, 1, sprite);
    EXPECT_EQ(Art(opaque), Lines({"....", ".bgr", ".rr#"}));
    // Without SetTransparent every pixel is copied. With it, pixels of the bottom-left colour
    // (red) are skipped.
    EXPECT_EQ(Art(keyed), Lines({"....", ".bg.", "...#"}));
}

TEST(Canvas, DrawBlendsByAlpha) {
    TBitmap sprite(3, 1);
    sprite.ScanLine(0)[0] = 0x80FF0000;   // half-transparent red
    sprite.ScanLine(0)[1] = 0x00000000;   // fully transparent
    sprite.ScanLine(0)[2] = 0xFF0000FF;   // opaque blue
    TBitmap target(3, 1, clWhite);
    target.Canvas().Draw(0, 0, sprite);
    // An alpha of 0x80 blends red over white. Red stays 0xFF, while green and blue keep about half
    // of white's 255, which gives 0x7F. Alpha 0 leaves the white target unchanged.
    EXPECT_EQ(target.ScanLine(0)[0], 0xFFFF7F7Fu);
    EXPECT_EQ(target.GetPixel(1, 0), clWhite);
    EXPECT_EQ(target.GetPixel(2, 0), clBlue);
}

TEST(Canvas, StretchDrawNearestNeighbour) {
    TBitmap bitmap(5, 4);
    bitmap.Canvas().StretchDraw({0, 0, 4, 4}, FromArt({"rg", "b#"}));
    bitmap.Canvas().StretchDraw({4, 0, 5, 4}, FromArt({"r", "g", "b", "#", "r", "g", "b", "#"}));
    // Shrinking samples the source pixel under each destination pixel's centre.
    EXPECT_EQ(Art(bitmap), Lines({"rrggg", "rrgg#", "bb##g", "bb###"}));
}

TEST(Canvas, StretchDrawHonoursTransparency) {
    TBitmap sprite = FromArt({"#r", "r#"});
    sprite.SetTransparent(true);
    TBitmap bitmap(4, 2);
    bitmap.Canvas().StretchDraw({0, 0, 4, 2}, sprite);
    // The transparent colour is the bottom-left 'r', so only the black pixels are stretched, each
    // to 2 pixels wide.
    EXPECT_EQ(Art(bitmap), Lines({"##..", "..##"}));
}

TEST(Canvas, CopyRectWithinOneBitmapOverlapping) {
    struct Case {
        const char* name;
        TRect dest, source;
        std::string expected;
    } cases[] = {
        {"right by one", {1, 0, 6, 1}, {0, 0, 5, 1}, "rrgb#."},
        {"left by one", {0, 0, 5, 1}, {1, 0, 6, 1}, "gb#..."},
        {"same place", {0, 0, 6, 1}, {0, 0, 6, 1}, "rgb#.."},
        {"stretched over itself", {0, 0, 6, 1}, {0, 0, 3, 1}, "rrggbb"},
    };
    for (const auto& c : cases) {
        TBitmap bitmap = FromArt({"rgb#.."});
        bitmap.Canvas().CopyRect(c.dest, bitmap.Canvas(), c.source);
        EXPECT_EQ(Art(bitmap), c.expected + "\n") << c.name;
    }
}

TEST(Canvas, CopyRectDownwardOverlapInTwoDimensions) {
    TBitmap bitmap = FromArt({"rg..", "b#..", "....", "...."});
    bitmap.Canvas().CopyRect({1, 1, 4, 4}, bitmap.Canvas(), {0, 0, 3, 3});
    // The same rule holds when the overlap runs down and right at once.
    EXPECT_EQ(Art(bitmap), Lines({"rg..", "brg.", ".b#.", "...."}));
}

TEST(Canvas, CopyRectBetweenBitmapsSkipsPixelsOutsideTheSource) {
    TBitmap source = FromArt({"rg", "b#"});
    TBitmap target(4, 2);
    // Source columns -1 and 2 lie outside the 2-wide source, so destination columns 0 and 3 keep
    // their pixels. In the stretched case, source x = -1 maps to destination 0–1, which are
    // skipped, and x = 0 on row 1 ('b') fills 2–3.
    target.Canvas().CopyRect({0, 0, 4, 2}, source.Canvas(), {-1, 0, 3, 2});
    EXPECT_EQ(Art(target), Lines({".rg.", ".b#."}));
    TBitmap stretched(4, 1);
    stretched.Canvas().CopyRect({0, 0, 4, 1}, source.Canvas(), {-1, 1, 1, 2});
    EXPECT_EQ(Art(stretched), "..bb\n");
}

TEST(Canvas, CopyRectRefusesUnsupportedCopyModes) {
    TBitmap bitmap(2, 2);
    bitmap.Canvas().CopyMode = 0x00EE0086;   // SRCPAINT
    // A copy mode the canvas does not carry out makes CopyRect throw Exception instead of drawing.
    EXPECT_THROW(bitmap.Canvas().CopyRect({0, 0, 1, 1}, bitmap.Canvas(), {1, 1, 2, 2}), Exception);
}

TEST(Canvas, EverythingIsClippedToTheClipRect) {
    TBitmap bitmap(5, 4);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetClipRect({1, 1, 4, 3});
    canvas.Brush.Color = clRed;
    canvas.FillRect({-10, -10, 10, 10});
    canvas.MoveTo(-5, 1);
    canvas.LineTo(50, 1);
    canvas.Draw(3, 2, FromArt({"bb", "bb"}));
    canvas.Pen.Width = 5;
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, 4);
    // The clip {1, 1, 4, 3} allows columns 1–3 and rows 1–2. All of the red fill is painted over
    // afterwards: the row-1 line covers columns 1–3, the width-5 pen around x = 0 reaches columns
    // 1–2, and the only sprite pixel inside the clip lands at (3,2).
    EXPECT_EQ(Art(bitmap), Lines({".....", ".###.", ".##b.", "....."}));
}

TEST(Canvas, DrawingFarOutsideTheBitmapIsHarmless) {
    TBitmap bitmap(3, 3);
    TCanvas& canvas = bitmap.Canvas();
    canvas.MoveTo(-2000000000, -2000000000);
    canvas.LineTo(-1999999990, 2000000000);
    canvas.LineTo(2000000000, 2000000000);
    canvas.Rectangle({-1000000, -1000000, -999990, -999990});
    canvas.StretchDraw({-2000000, -2000000, 2000000, 2000000}, FromArt({"r"}));
    canvas.CopyRect({5, 5, 10, 10}, canvas, {0, 0, 5, 5});
    // Coordinates near ±2,000,000,000 must not overflow or touch stray pixels. Only the stretched
    // 1x1 red, whose rect covers the whole bitmap, changes anything. The CopyRect target lies
    // entirely outside the 3x3 bitmap.
    EXPECT_EQ(Art(bitmap), Lines({"rrr", "rrr", "rrr"}));
}

TEST(Canvas, OriginShiftsLogicalCoordinates) {
    TBitmap bitmap(5, 4);
    TCanvas& canvas = bitmap.Canvas();
    // A child control at (2, 1), 3 x 2, paints in its own coordinates.
    canvas.SetOrigin({2, 1});
    // The clip is given in device pixels, columns 2–4 and rows 1–2, and ClipRect returns it
    // unchanged. Drawing coordinates are shifted by the origin: the fill's logical x 0 is device
    // column 2, the line's logical row 1 is device row 2, and the sprite at (2,0) lands at device
    // (4,1).
    canvas.SetClipRect(Bounds(2, 1, 3, 2));
    canvas.Brush.Color = clRed;
    canvas.FillRect({-1, 0, 1, 5});
    canvas.MoveTo(0, 1);
    canvas.LineTo(5, 1);
    canvas.Draw(2, 0, FromArt({"b"}));
    EXPECT_EQ(canvas.ClipRect(), Bounds(2, 1, 3, 2));
    EXPECT_EQ(Art(bitmap), Lines({".....", "..r.b", "..###", "....."}));
    // ResetClip also resets the origin to (0,0) and the clip to the whole bitmap.
    canvas.ResetClip();
    EXPECT_EQ(canvas.Origin(), (TPoint{0, 0}));
    EXPECT_EQ(canvas.ClipRect(), (TRect{0, 0, 5, 4}));
}

TEST(Canvas, CopyRectReadsTheSourceThroughItsOrigin) {
    TBitmap source = FromArt({"..", ".r"});
    source.Canvas().SetOrigin({1, 1});
    TBitmap target(2, 1);
    target.Canvas().SetOrigin({1, 0});
    // The source origin (1,1) makes logical (0,0) read the 'r' pixel at (1,1). The target origin
    // (1,0) writes it to device column 1.
    target.Canvas().CopyRect({0, 0, 1, 1}, source.Canvas(), {0, 0, 1, 1});
    EXPECT_EQ(Art(target), ".r\n");
}


TEST(Canvas, StateSaverPutsEverythingBackAlsoOnAnException) {
    TBitmap bitmap(8, 8);
    TCanvas& canvas = bitmap.Canvas();
    canvas.SetOrigin({1, 2});
    canvas.SetClipRect({1, 1, 6, 6});
    canvas.Pen.Color = clRed;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.SetHeight(16);
    canvas.CopyMode = 0x00EE0086;
    try {
        // TCanvasState captures origin, clip, pen, brush, font and copy mode when constructed and
        // puts them back when destroyed. Unwinding from the throw restores everything before the
        // catch.
        TCanvasState saved(canvas);
        canvas.SetOrigin({});
        canvas.ResetClip();
        canvas.Pen = TPen{clBlue, TPenStyle::psDash, 3};
        canvas.Brush = TBrush{};
        canvas.Font.SetHeight(12);
        canvas.Font.SetStyle(unsigned(TFontStyle::fsBold));
        canvas.CopyMode = SRCCOPY;
        throw Exception("drawing failed");
    } catch (const Exception&) {
    }
    EXPECT_EQ(canvas.Origin(), (TPoint{1, 2}));
    EXPECT_EQ(canvas.ClipRect(), (TRect{1, 1, 6, 6}));
    EXPECT_EQ(canvas.Pen.Color, clRed);
    // Style psSolid and width 1 are the default pen values in effect before the saver, since only
    // the colour had been changed.
    EXPECT_EQ(canvas.Pen.Style, TPenStyle::psSolid);
    EXPECT_EQ(canvas.Pen.Width, 1);
    EXPECT_EQ(canvas.Brush.Style, TBrushStyle::bsClear);
    EXPECT_EQ(canvas.Font.Height(), 16);
    EXPECT_EQ(canvas.Font.Style(), 0u);
    EXPECT_EQ(canvas.CopyMode, 0x00EE0086u);
}

}
