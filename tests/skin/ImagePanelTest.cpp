/*
 * Tests TxImagePanel in three groups. The ImagePanelDraw cases call DrawImage directly for a bare
 * panel of a given size and compare the result, as text art, with the expected pixels for each
 * TImageStyle. The ImagePanel cases check a new panel's defaults and how the bevel properties map
 * onto the frame styles. The ImagePanelOnForm cases put a counting subclass on a shown form on the
 * headless desktop, then check redraws, what the window shows, how the caption reaches the base
 * TRzPanel, and the panel's growth to a width of 5 at its first paint.
 */
#include "SkinTestSupport.h"
#include "graphics/CoreTestSupport.h"
#include "graphics/TCanvas.h"
#include "skin/TxImagePanel.h"

#include <gtest/gtest.h>

namespace {

// The face is filled with this colour before each draw, so any pixel still 'g' afterwards is one
// the panel left untouched.
constexpr TColor kBack = RGB(0, 255, 0);   // 'g' in the art

// Repeats one art row `count` times, each followed by its newline, to build the expected art of
// tall results.
std::string Rows(const std::string& row, int count) {
    std::string art;
    for (int i = 0; i < count; ++i)
        art += row + "\n";
    return art;
}

// Draws `picture` by `style` for a panel of width x height onto a bitmap of the panel's colour.
std::string Drawn(TImageStyle style, const TBitmap& picture, int width, int height) {
    // A panel without owner or parent: only its size and style matter to DrawImage here.
    TxImagePanel panel(nullptr);
    panel.SetBounds(0, 0, width, height);
    panel.SetImageStyle(style);
    TPicture source;
    source.SetGraphic(std::make_unique<TBitmap>(picture));
    TBitmap face(width, height, kBack);
    // The panel draws onto a separate bitmap's canvas, so no window or paint cycle is involved.
    panel.DrawImage(face.Canvas(), source);
    return Art(face);
}

TEST(ImagePanelDraw, CenterClipAndStretch) {
    TBitmap two = FromArt({"rb", "#."});
    // Centring 2 x 2 in 5 x 4 gives offsets (5 - 2) / 2 = 1 and (4 - 2) / 2 = 1, which leaves a
    // border of background.
    EXPECT_EQ(Drawn(isCenter, two, 5, 4), "ggggg\n"
                                          "grbgg\n"
                                          "g#.gg\n"
                                          "ggggg\n");
    // Clip draws at natural size from the top-left: the 3 x 1 panel shows the picture's top row
    // and one background pixel, and the picture's second row is cut away.
    EXPECT_EQ(Drawn(isClip, two, 3, 1), "rbg\n");
    // Stretching 2 x 2 to 4 x 4 doubles each pixel both ways.
    EXPECT_EQ(Drawn(isStretch, two, 4, 4), "rrbb\n"
                                           "rrbb\n"
                                           "##..\n"
                                           "##..\n");
    // Five pixels wider than the panel: the offset is (-5) div 2 = -2, cut on both sides.
    EXPECT_EQ(Drawn(isCenter, FromArt({"#.rbr.#"}), 2, 1), "rb\n");
}

// Fill scales the picture by one factor, the largest that fits both ways, draws it from the
// top-left and leaves the rest as background.
TEST(ImagePanelDraw, FillKeepsProportionsFromTheTopLeft) {
    // Twice as wide as high in a square panel: the full width, half the height.
    EXPECT_EQ(Drawn(isFill, FromArt({"rb"}), 4, 4), "rrbb\n"
                                                    "rrbb\n"
                                                    "gggg\n"
                                                    "gggg\n");
    // A square picture in a wide panel: the full height.
    EXPECT_EQ(Drawn(isFill, FromArt({"r"}), 5, 2), "rrggg\n"
                                                   "rrggg\n");
    // 10 x trunc(10 / 3): three rows of picture, the rest background.
    EXPECT_EQ(Drawn(isFill, FromArt({"rrr"}), 10, 10), Rows("rrrrrrrrrr", 3) + Rows("gggggggggg", 7));
}

TEST(ImagePanelDraw, TiledRepeatsTheTileOverTheWholePanel) {
    // A 3 x 2 tile over 7 x 5 gives two whole copies per row plus the first column of a third, and
    // the last row of tiles is cut after its first row.
    EXPECT_EQ(Drawn(isTiled, FromArt({"rb.", "#.."}), 7, 5), "rb.rb.r\n"
                                                             "#..#..#\n"
                                                             "rb.rb.r\n"
                                                             "#..#..#\n"
                                                             "rb.rb.r\n");
    // At least as large as the panel: the first draw alone.
    EXPECT_EQ(Drawn(isTiled, FromArt({"rb.", "#.."}), 2, 2), "rb\n#.\n");
}

TEST(ImagePanelDraw, EmptyOrZeroSizedPicturesDrawNothing) {
    for (TImageStyle style : {isCenter, isClip, isFill, isStretch, isTiled}) {
        // A picture with zero width or zero height draws nothing in any style.
        EXPECT_EQ(Drawn(style, TBitmap(0, 3), 3, 2), "ggg\nggg\n") << style;
        EXPECT_EQ(Drawn(style, TBitmap(3, 0), 3, 2), "ggg\nggg\n") << style;
        TxImagePanel panel(nullptr);
        panel.SetBounds(0, 0, 3, 2);
        panel.SetImageStyle(style);
        TBitmap face(3, 2, kBack);
        // The panel's own Image is empty by default, which covers a picture with no graphic at
        // all.
        panel.DrawImage(face.Canvas(), panel.Image());
        EXPECT_EQ(Art(face), "ggg\nggg\n") << style;
    }
}

// A new panel has no frames, centres its picture and shows neither picture nor caption until told
// to.
TEST(ImagePanel, StartsFramelessCentredWithoutImageOrCaption) {
    TxImagePanel panel(nullptr);
    EXPECT_EQ(panel.BorderInner(), fsNone);
    EXPECT_EQ(panel.BorderOuter(), fsNone);
    EXPECT_EQ(panel.ImageStyle(), isCenter);
    EXPECT_FALSE(panel.ShowImage());
    EXPECT_FALSE(panel.ShowCaption());
    EXPECT_TRUE(panel.Caption().empty());
    EXPECT_TRUE(panel.Image().Empty());
}

TEST(ImagePanel, BevelsAreViewsOfTheFrameStyles) {
    struct TReadBack {
        TFrameStyleEx Frame;
        TBevelCut Bevel;
    };
    // Reading back: fsNone, fsLowered and fsRaised give the matching bevel, and every other frame
    // style gives bvSpace, so twelve frame styles fold onto four bevels.
    const TReadBack readBack[] = {
        {fsNone, bvNone},       {fsFlat, bvSpace},        {fsGroove, bvSpace},     {fsBump, bvSpace},
        {fsLowered, bvLowered}, {fsButtonDown, bvSpace},  {fsRaised, bvRaised},    {fsButtonUp, bvSpace},
        {fsStatus, bvSpace},    {fsPopup, bvSpace},       {fsFlatBold, bvSpace},   {fsFlatRounded, bvSpace},
    };
    TxImagePanel panel(nullptr);
    for (const TReadBack& r : readBack) {
        panel.SetBorderInner(r.Frame);
        panel.SetBorderOuter(r.Frame);
        EXPECT_EQ(panel.BevelInner(), r.Bevel) << r.Frame;
        EXPECT_EQ(panel.BevelOuter(), r.Bevel) << r.Frame;
    }

    // Before each write the borders are set to fsFlat, so bvNone, bvLowered and bvRaised must
    // actually change them; for bvSpace the check only shows that fsFlat is kept.
    const std::pair<TBevelCut, TFrameStyleEx> written[] = {
        {bvNone, fsNone}, {bvLowered, fsLowered}, {bvRaised, fsRaised}, {bvSpace, fsFlat}};
    for (const auto& [bevel, frame] : written) {
        panel.SetBorderInner(fsFlat);
        panel.SetBorderOuter(fsFlat);
        panel.SetBevelInner(bevel);
        panel.SetBevelOuter(bevel);
        EXPECT_EQ(panel.BorderInner(), frame) << bevel;
        EXPECT_EQ(panel.BorderOuter(), frame) << bevel;
    }
}

// A panel that counts its refreshes and paints.
class TCountingPanel : public TxImagePanel {
public:
    using TxImagePanel::TxImagePanel;
    int m_refreshes = 0;
    int m_paints = 0;
    // Counts every refresh before the panel's own one, so a case can see how many times its
    // setters asked for a refresh.
    void RefreshImage() override {
        ++m_refreshes;
        TxImagePanel::RefreshImage();
    }

protected:
    void Paint(TCanvas& canvas) override {
        ++m_paints;
        TxImagePanel::Paint(canvas);
    }
};

class ImagePanelOnForm : public SkinTest {
protected:
    // A 40 x 30 white form with a 20 x 20 panel in kBack at its top-left, shown before any case
    // runs so that paints reach the headless window and can be counted.
    void SetUp() override {
        SkinTest::SetUp();
        m_form = std::make_unique<TForm>(nullptr);
        m_form->SetBorderStyle(bsNone);
        m_form->SetBounds(0, 0, 40, 30);
        m_form->SetColor(clWhite);
        m_panel = new TCountingPanel(m_form.get());
        m_panel->SetParent(m_form.get());
        m_panel->SetBounds(0, 0, 20, 20);
        m_panel->SetColor(kBack);
        m_form->Show();
    }
    void TearDown() override {
        m_form.reset();
        SkinTest::TearDown();
    }

    // What the window shows of its top-left width x height pixels.
    std::string Shown(int width, int height) {
        // The headless window holds the form's full image; only the top-left part is copied into a
        // fresh bitmap, so the art covers just the pixels being checked.
        const TBitmap& image = WindowOf(*m_form).Image();
        TBitmap part(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                part.SetPixel(x, y, image.GetPixel(x, y));
        return Art(part);
    }

    std::unique_ptr<TForm> m_form;
    TCountingPanel* m_panel = nullptr;
};

TEST_F(ImagePanelOnForm, SettingAValueItAlreadyHasRedrawsNothing) {
    m_panel->SetImageStyle(isStretch);
    m_panel->SetShowImage(true);
    m_panel->SetShowCaption(true);
    // Together the three changes refresh the image twice and cause at least one paint.
    EXPECT_EQ(m_panel->m_refreshes, 2);
    const int paints = m_panel->m_paints;
    EXPECT_GT(paints, 0);

    // Setting the same three values again neither refreshes nor repaints: both counters stay where
    // they were.
    m_panel->SetImageStyle(isStretch);
    m_panel->SetShowImage(true);
    m_panel->SetShowCaption(true);
    EXPECT_EQ(m_panel->m_refreshes, 2);
    EXPECT_EQ(m_panel->m_paints, paints);
}

TEST_F(ImagePanelOnForm, ShowingItsPictureHidesCaptionAndFrames) {
    m_panel->SetCaption("Title");
    m_panel->SetShowCaption(true);
    m_panel->SetImageStyle(isStretch);
    TPicture picture;
    picture.SetGraphic(std::make_unique<TBitmap>(FromArt({"r"})));
    m_panel->SetImage(&picture);
    m_panel->SetBounds(0, 0, 6, 6);
    m_panel->SetShowImage(true);
    m_form->Update();
    // The 1 x 1 red picture stretched over the 6 x 6 panel covers every pixel, so the caption
    // shown just before it is not drawn on top.
    EXPECT_EQ(Shown(6, 6), "rrrrrr\nrrrrrr\nrrrrrr\nrrrrrr\nrrrrrr\nrrrrrr\n");

    // With a frame the face is drawn from the client rectangle's top-left, the frame not at all.
    m_panel->SetBorderOuter(fsRaised);
    m_panel->SetImageStyle(isClip);
    picture.SetGraphic(std::make_unique<TBitmap>(FromArt({"rb", "bb"})));
    m_panel->SetImage(&picture);
    m_form->Update();
    // With fsRaised the client area starts `inset` pixels in from each edge; the clipped 2 x 2
    // picture puts its top row of red and blue there and leaves the next pixel in the panel's
    // colour.
    const int inset = TRzPanel::FrameWidth(fsRaised);
    ASSERT_GT(inset, 0);
    const TBitmap& shown = WindowOf(*m_form).Image();
    EXPECT_EQ(shown.GetPixel(inset, inset), clRed);
    EXPECT_EQ(shown.GetPixel(inset + 1, inset), clBlue);
    EXPECT_EQ(shown.GetPixel(inset + 2, inset), kBack);
}

TEST_F(ImagePanelOnForm, CaptionReachesTheBasePanelOnlyThroughShowCaption) {
    // A reference to the base class reads the caption that TRzPanel itself holds, apart from the
    // one TxImagePanel keeps.
    TRzPanel& base = *m_panel;
    m_panel->SetCaption("one");
    EXPECT_EQ(base.Caption(), "");
    m_panel->SetShowCaption(true);
    EXPECT_EQ(base.Caption(), "one");
    m_panel->SetCaption("two");
    // While the caption is shown, a new one is kept but not passed on: the base still says "one"
    // until ShowCaption is switched off and on again.
    EXPECT_EQ(base.Caption(), "one");
    m_panel->SetShowCaption(false);
    EXPECT_EQ(base.Caption(), "");
    m_panel->SetShowCaption(true);
    EXPECT_EQ(base.Caption(), "two");
}

TEST_F(ImagePanelOnForm, ShowingItsPictureItGrowsToFivePixelsAtItsFirstPaint) {
    // A 2 x 7 panel that shows its picture is widened to 5 when first painted, while its height of
    // 7, already above 5, stays.
    m_panel->SetBounds(0, 0, 2, 7);
    m_panel->SetShowImage(true);
    m_form->Update();
    EXPECT_EQ(m_panel->Width(), 5);
    EXPECT_EQ(m_panel->Height(), 7);

    m_panel->SetShowImage(false);
    // Without ShowImage, a 3 x 1 panel keeps its size through a repaint.
    m_panel->SetBounds(0, 0, 3, 1);
    m_form->Repaint();
    EXPECT_EQ(m_panel->Width(), 3);
    EXPECT_EQ(m_panel->Height(), 1);
}

TEST_F(ImagePanelOnForm, AnEmptyImageShowsThePanelColour) {
    // With no picture set, the shown panel draws only its colour, and the checked 5 x 5 corner is
    // background throughout.
    m_panel->SetBounds(0, 0, 3, 2);
    m_panel->SetShowImage(true);
    m_form->Update();
    EXPECT_EQ(m_panel->Width(), 5);
    EXPECT_EQ(Shown(5, 5), "ggggg\nggggg\nggggg\nggggg\nggggg\n");
}

}
