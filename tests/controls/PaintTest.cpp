/*
 * Checks how TxImageButton paints, pixel by pixel, on a ButtonForm whose Paint returns a bitmap of
 * the whole form, with the background colour wherever nothing is drawn. Pictures are filled so
 * that each pixel reveals its source, or with one flat colour. Captions are compared as sets of
 * coordinates, which Shifted moves so a down or embossed caption can be matched against the up
 * one.
 */
#include "ButtonFixture.h"

#include "controls/ToGrayscale.h"
#include "graphics/TCanvas.h"

#include <set>

namespace {

constexpr TColor kBackground = ButtonForm::kBackground;

// A picture whose pixel (x, y) is RGB(x, y, 200): every pixel tells where it came from.
void FillCoordinates(TPicture& picture, int width, int height) {
    // The channels take x and y directly, so both must stay below 256. The widest picture used
    // here is 120.
    auto bitmap = std::make_unique<TBitmap>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap->SetPixel(x, y, RGB(x, y, 200));
    picture.SetGraphic(std::move(bitmap));
}

// The pixels of `image` inside `area` that have `color`.
std::set<std::pair<int, int>> PixelsOf(const TBitmap& image, const TRect& area, TColor color) {
    std::set<std::pair<int, int>> pixels;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (image.GetPixel(x, y) == color)
                pixels.insert({x, y});
    return pixels;
}

std::set<std::pair<int, int>> Shifted(const std::set<std::pair<int, int>>& pixels, int dx, int dy) {
    std::set<std::pair<int, int>> result;
    for (auto [x, y] : pixels)
        result.insert({x + dx, y + dy});
    return result;
}

TEST(ImageButtonPaintTest, PictureIsCentredAtItsOwnSize) {
    struct Case {
        int PictureWidth, PictureHeight, ButtonWidth, ButtonHeight, X, Y;
    };
    // X and Y are the picture's top-left within the button: (105 - 79) / 2 = 13 and (105 - 27) / 2
    // = 39. A 120-wide picture in a 100-wide button starts at -10 and is clipped on both sides.
    for (const Case c : {Case{79, 27, 105, 105, 13, 39}, Case{120, 30, 100, 30, -10, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.PictureWidth << " x " << c.PictureHeight << " in " << c.ButtonWidth
                                          << " x " << c.ButtonHeight);
        ButtonForm form(300, 200);
        TxImageButton& button = form.AddButton(50, 50, c.ButtonWidth, c.ButtonHeight);
        FillCoordinates(button.PictureUp(), c.PictureWidth, c.PictureHeight);
        const TBitmap& image = form.Paint();
        for (int y = 0; y < c.ButtonHeight; ++y)
            for (int x = 0; x < c.ButtonWidth; ++x) {
                const int px = x - c.X, py = y - c.Y;
                const bool onPicture = px >= 0 && py >= 0 && px < c.PictureWidth && py < c.PictureHeight;
                ASSERT_EQ(image.GetPixel(50 + x, 50 + y), onPicture ? RGB(px, py, 200) : kBackground)
                    << "at (" << x << ", " << y << ")";
            }
        // The pixels just left and right of the button stay background, so a picture wider than
        // the button does not spill outside it.
        EXPECT_EQ(image.GetPixel(49, 50 + c.ButtonHeight / 2), kBackground);
        EXPECT_EQ(image.GetPixel(50 + c.ButtonWidth, 50 + c.ButtonHeight / 2), kBackground);
    }
}

TEST(ImageButtonPaintTest, TransparentLeavesTheBottomLeftColourOut) {
    for (bool transparent : {false, true}) {
        ButtonForm form;
        TxImageButton& button = form.AddButton(0, 0, 4, 1);
        // In a one-row bitmap, pixel (0, 0) is the bottom-left. So with Transparent its red is
        // left out, the blue pixel still paints, and the button stops claiming csOpaque.
        auto bitmap = std::make_unique<TBitmap>(4, 1, clRed);
        bitmap->SetPixel(1, 0, clBlue);
        button.PictureUp().SetGraphic(std::move(bitmap));
        button.SetTransparent(transparent);
        const TBitmap& image = form.Paint();
        EXPECT_EQ(image.GetPixel(0, 0), transparent ? kBackground : clRed);
        EXPECT_EQ(image.GetPixel(1, 0), clBlue);
        EXPECT_EQ(button.ControlStyle().Contains(csOpaque), !transparent);
    }
}

TEST(ImageButtonPaintTest, OpaqueOnlyWhenThePictureCoversTheButton) {
    ButtonForm form;
    TxImageButton& button = form.AddButton(0, 0, 40, 20);
    EXPECT_FALSE(button.ControlStyle().Contains(csOpaque));
    TPicture picture;
    Fill(picture, 40, 20, clRed);
    button.SetPictureUp(&picture);
    EXPECT_TRUE(button.ControlStyle().Contains(csOpaque));
    // Being one column short of the 40 x 20 button is enough to lose csOpaque. Stretching makes
    // the picture cover the button again, so all 800 pixels turn red.
    Fill(picture, 39, 20, clRed);
    button.SetPictureUp(&picture);
    EXPECT_FALSE(button.ControlStyle().Contains(csOpaque));
    button.SetStretch(true);
    EXPECT_TRUE(button.ControlStyle().Contains(csOpaque));
    const TBitmap& image = form.Paint();
    EXPECT_EQ(PixelsOf(image, {0, 0, 40, 20}, clRed).size(), 800u) << "a stretched picture covers the button";
}

TEST(ImageButtonPaintTest, PlacementKeepsTheAspectRatio) {
    ButtonForm form;
    TxImageButton& button = form.AddButton(0, 0, 40, 40);
    button.SetProportional(true);
    button.SetCenter(true);
    Fill(button.PictureUp(), 80, 20, clRed);
    const TBitmap& image = form.Paint();
    // An 80 x 20 picture scaled into 40 x 40 keeps its 4:1 ratio as 40 x 10, centred on rows 15 to
    // 24. So every red pixel lies in that band, and there are 40 x 10 = 400 of them.
    EXPECT_EQ(PixelsOf(image, {0, 0, 40, 40}, clRed), PixelsOf(image, {0, 15, 40, 25}, clRed));
    EXPECT_EQ(PixelsOf(image, {0, 15, 40, 25}, clRed).size(), 400u);
}

// The caption's pixels in one state, on a button without a picture.
std::set<std::pair<int, int>> CaptionPixels(bool down, int offset, TColor color = clBlack) {
    // Check style lets SetDown hold the button down without a mouse press. There is no picture, so
    // only the caption is drawn.
    ButtonForm form;
    TxImageButton& button = form.AddButton(0, 0, 80, 30);
    button.SetCaption("OK");
    button.SetCaptionDownOffset(offset);
    button.SetCheckStyle(true);
    button.SetDown(down);
    return PixelsOf(form.Paint(), {0, 0, 80, 30}, color);
}

TEST(ImageButtonPaintTest, DownCaptionMovesByCaptionDownOffset) {
    const auto up = CaptionPixels(false, 3);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(CaptionPixels(true, 3), Shifted(up, 3, 3));
    EXPECT_EQ(CaptionPixels(true, 1), Shifted(up, 1, 1));
}

TEST(ImageButtonPaintTest, CaptionUsesTheFontOfTheState) {
    ButtonForm form;
    TxImageButton& button = form.AddButton(0, 0, 80, 30);
    button.SetCaption("OK");
    button.FontHot().SetColor(clRed);
    button.FontDown().SetColor(clBlue);
    // With the pointer over the button it is hot, so the caption is red. Pressing there switches
    // to the down font, and no hot red is left.
    form.Move(10, 10);
    EXPECT_FALSE(PixelsOf(form.Paint(), {0, 0, 80, 30}, clRed).empty());
    form.Press(10, 10);
    const TBitmap& image = form.Paint();
    EXPECT_FALSE(PixelsOf(image, {0, 0, 80, 30}, clBlue).empty());
    EXPECT_TRUE(PixelsOf(image, {0, 0, 80, 30}, clRed).empty());
}

// White one pixel right and below, then FontDisable over it.
TEST(ImageButtonPaintTest, DisabledCaptionIsEmbossed) {
    const auto shape = CaptionPixels(false, 1);
    ButtonForm form;
    TxImageButton& button = form.AddButton(0, 0, 80, 30);
    button.SetCaption("OK");
    button.FontDisable().SetColor(clRed);
    button.SetEnabled(false);
    const TBitmap& image = form.Paint();
    // The red pixels are exactly the enabled shape. The white ones are that shape moved by (1, 1),
    // minus wherever the red covers it.
    EXPECT_EQ(PixelsOf(image, {0, 0, 80, 30}, clRed), shape);
    std::set<std::pair<int, int>> white;
    for (auto pixel : Shifted(shape, 1, 1))
        if (!shape.count(pixel))
            white.insert(pixel);
    EXPECT_EQ(PixelsOf(image, {0, 0, 80, 30}, clWhite), white);
}

TEST(ImageButtonPaintTest, SunkenBorderOfAPressedNormalButton) {
    ButtonForm form;
    TxImageButton& button = form.AddButton(0, 0, 75, 45);
    button.SetNormalButtonStyle(true);
    button.SetCheckStyle(true);
    button.SetDown(true);
    // From the outside in, the top and left edges are clBtnText then clBtnShadow. The right and
    // bottom edges are cl3DDkShadow then clBtnShadow from index 2 on. The face starts at (2, 2).
    const TBitmap& image = form.Paint();
    for (int y = 0; y < 45; ++y)
        EXPECT_EQ(image.GetPixel(0, y), clBtnText) << y;
    for (int x = 0; x < 75; ++x)
        EXPECT_EQ(image.GetPixel(x, 0), clBtnText) << x;
    for (int y = 1; y < 45; ++y)
        EXPECT_EQ(image.GetPixel(1, y), clBtnShadow) << y;
    for (int x = 1; x < 75; ++x)
        EXPECT_EQ(image.GetPixel(x, 1), clBtnShadow) << x;
    for (int i = 2; i < 45; ++i)
        EXPECT_EQ(image.GetPixel(74, i), cl3DDkShadow) << i;
    for (int i = 2; i < 75; ++i)
        EXPECT_EQ(image.GetPixel(i, 44), cl3DDkShadow) << i;
    for (int i = 2; i < 44; ++i)
        EXPECT_EQ(image.GetPixel(73, i), clBtnShadow) << i;
    for (int i = 2; i < 74; ++i)
        EXPECT_EQ(image.GetPixel(i, 43), clBtnShadow) << i;
    EXPECT_EQ(image.GetPixel(2, 2), clBtnFace);
    EXPECT_EQ(image.GetPixel(72, 42), clBtnFace);
}

TEST(ImageButtonPaintTest, RaisedBorderAndFlatButton) {
    ButtonForm form;
    TxImageButton& button = form.AddButton(10, 10, 20, 10);
    button.SetNormalButtonStyle(true);
    // The button spans x 10 to 29 and y 10 to 19, so (10, 10) and (29, 19) are outer corners, and
    // (11, 11) and (28, 18) are inner ones.
    const TBitmap& raised = form.Paint();
    EXPECT_EQ(raised.GetPixel(10, 10), clBtnHighlight);
    EXPECT_EQ(raised.GetPixel(11, 11), cl3DLight);
    EXPECT_EQ(raised.GetPixel(29, 19), cl3DDkShadow);
    EXPECT_EQ(raised.GetPixel(28, 18), clBtnShadow);

    button.SetFlat(true);
    const TBitmap& flat = form.Paint();
    // Flat and not under the pointer, the button paints nothing, so all 20 x 10 = 200 pixels stay
    // background.
    EXPECT_EQ(PixelsOf(flat, {10, 10, 30, 20}, kBackground).size(), 200u) << "no fill and no border";

    form.Move(15, 15);
    const TBitmap& hot = form.Paint();
    EXPECT_EQ(hot.GetPixel(10, 15), clBtnHighlight);
    EXPECT_EQ(hot.GetPixel(15, 10), clBtnHighlight);
    EXPECT_EQ(hot.GetPixel(29, 15), cl3DDkShadow);
    EXPECT_EQ(hot.GetPixel(15, 19), cl3DDkShadow);
    EXPECT_EQ(hot.GetPixel(11, 11), kBackground) << "a flat button has the outer ring only";
}

TEST(ImageButtonPaintTest, NormalButtonGlyphPlacementAndGrey) {
    ButtonForm form;
    TxImageButton& button = form.AddButton(0, 0, 75, 45);
    button.SetNormalButtonStyle(true);
    // The glyph is all white except its top-left pixel. White is its bottom-left colour and is
    // left out, so only the green pixel marks where the glyph landed.
    auto glyph = std::make_unique<TBitmap>(18, 18, clWhite);   // the bottom-left colour is left out
    glyph->SetPixel(0, 0, RGB(0, 128, 0));
    button.PictureUp().SetGraphic(std::move(glyph));

    const TBitmap& centred = form.Paint();
    EXPECT_EQ(centred.GetPixel(28, 13), RGB(0, 128, 0)) << "(75 - 18) div 2 = 28, (45 - 18) div 2 = 13";
    EXPECT_EQ(centred.GetPixel(29, 13), clBtnFace);

    button.SetCaption("OK");
    // With a caption, the glyph moves from the centre to x 5 and keeps its vertical position at
    // 13.
    EXPECT_EQ(form.Paint().GetPixel(5, 13), RGB(0, 128, 0)) << "NormalButtonImgLeftMargin";

    button.SetCheckStyle(true);
    button.SetDown(true);
    EXPECT_EQ(form.Paint().GetPixel(6, 14), RGB(0, 128, 0)) << "one pixel right and down";

    button.SetEnabled(false);
    EXPECT_EQ(form.Paint().GetPixel(6, 14), RGB(75, 75, 75)) << "grey glyph";
}

// The caption is centred in the client area from the glyph's right edge on; a down button moves
// its glyph one pixel, so its caption rectangle starts one pixel later and then moves by the offset.
TEST(ImageButtonPaintTest, NormalButtonCaptionStartsBehindTheGlyph) {
    auto captionPixels = [](bool down, int glyphWidth) {
        ButtonForm form;
        TxImageButton& button = form.AddButton(0, 0, 100, 30);
        button.SetNormalButtonStyle(true);
        button.SetNormalButtonColor(clWhite);
        button.SetNormalButtonDrawBorder(false);
        button.SetCaption("OK");
        button.SetCaptionDownOffset(3);
        button.SetCheckStyle(true);
        button.SetDown(down);
        Fill(button.PictureUp(), glyphWidth, 18, clWhite);
        return PixelsOf(form.Paint(), {0, 0, 100, 30}, clBlack);
    };
    const auto up = captionPixels(false, 18);
    ASSERT_FALSE(up.empty());
    // The set is ordered by x first, so begin and rbegin give the caption's leftmost and rightmost
    // columns.
    const int centre = (up.begin()->first + up.rbegin()->first) / 2;
    // The glyph spans 5 to 23, so the caption is centred between 23 and 100, near (5 + 18 + 100) /
    // 2 = 61.
    EXPECT_NEAR(centre, (5 + 18 + 100) / 2, 2);
    // A down button with an 18-wide glyph lays out like an up one with a 19-wide glyph, moved by
    // the offset of 3.
    EXPECT_EQ(captionPixels(true, 18), Shifted(captionPixels(false, 19), 3, 3));
}

TEST(ImageButtonPaintTest, ToGrayscaleWeighsTheChannels) {
    TBitmap bitmap(4, 1);
    const TColor colors[] = {clRed, RGB(0, 255, 0), clBlue, clWhite};
    for (int x = 0; x < 4; ++x)
        bitmap.SetPixel(x, 0, colors[x]);
    ToGrayscale(bitmap);
    // Pure red, green and blue give three different greys, so the channels are not weighed
    // equally. White stays 255.
    const int expected[] = {76, 150, 27, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(bitmap.GetPixel(x, 0), RGB(expected[x], expected[x], expected[x])) << x;
}

TEST(ImageButtonPaintTest, AutoSizeTakesThePictureSize) {
    ButtonForm form;
    TxImageButton& button = form.AddButton(5, 6, 100, 50);
    button.SetAutoSize(true);
    EXPECT_EQ(button.BoundsRect(), Bounds(5, 6, 100, 50)) << "an empty picture keeps the size";
    Fill(button.PictureUp(), 79, 27, clRed);
    EXPECT_EQ(button.BoundsRect(), Bounds(5, 6, 79, 27));
    // Removing the picture keeps the last auto size rather than shrinking the button.
    button.SetPictureUp(nullptr);
    EXPECT_EQ(button.BoundsRect(), Bounds(5, 6, 79, 27));

    button.SetAlign(alTop);
    int width = 300, height = 300;
    Fill(button.PictureUp(), 30, 20, clRed);
    // An alTop button may change only its height. CanAutoSize keeps the offered width of 300 and
    // sets the height to the picture's 20.
    EXPECT_TRUE(button.CanAutoSize(width, height));
    EXPECT_EQ(width, 300) << "an aligned button keeps its width";
    EXPECT_EQ(height, 20);
}

}
