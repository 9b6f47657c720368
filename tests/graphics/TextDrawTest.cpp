/*
 * Checks how the canvas draws and measures GBK text: which face a font name resolves to for each
 * character, line heights, ink staying inside measured widths, monochrome versus smoothed sizes,
 * bold, italic, underline, strike-out, brush fill, TextRect alignment and clipping, accelerator
 * underlines, glyph caches and invalid bytes. Most tests draw onto a Sheet, which is a paper-white
 * bitmap whose canvas has a chosen font and a clear brush. InkOf then reduces that bitmap to a
 * bounding box, a pixel count and a colour set, or DifferenceOf compares two drawings pixel by
 * pixel. Expected positions come from the canvas's own TextWidth and TextHeight and the engine's
 * LineMetrics, so drawing is checked against measuring rather than against fixed pixel values.
 */
#include "graphics/FontEngine.h"
#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Background of every Sheet; InkOf and the lambdas below treat any other colour as ink.
constexpr TColor kPaper = clWhite;

// Summary of one bitmap, as returned by InkOf and DifferenceOf.
struct Ink {
    TRect Box;          // bounding box of every pixel that is not paper; empty when none
    // Count of pixels whose colour differs from kPaper.
    int Pixels = 0;
    std::set<TColor> Colors;   // every colour on the bitmap, paper included
};

// Scans every pixel once, row by row. Box starts inverted, with Left and Top at the far edges and
// Right and Bottom at zero, so the first ink pixel sets all four sides. Right and Bottom are
// exclusive (x + 1, y + 1). Example: a lone ink pixel at (3, 5) gives Box {3, 5, 4, 6} and Pixels
// 1.
Ink InkOf(const TBitmap& bitmap) {
    Ink ink;
    ink.Box = {bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.GetPixel(x, y);
            // Inserted before the paper test, so the set also holds kPaper whenever any paper is
            // left.
            ink.Colors.insert(c);
            if (c == kPaper)
                continue;
            ++ink.Pixels;
            ink.Box = {std::min(ink.Box.Left, x), std::min(ink.Box.Top, y), std::max(ink.Box.Right, x + 1),
                       std::max(ink.Box.Bottom, y + 1)};
        }
    // With no ink the inverted start box would remain, so it is replaced by the empty rect.
    if (ink.Pixels == 0)
        ink.Box = {};
    return ink;
}

// Pixels where two bitmaps of one size differ, as their bounding box and count.
Ink DifferenceOf(const TBitmap& a, const TBitmap& b) {
    // Marks each differing pixel black on a paper bitmap of a's size and lets InkOf summarise it;
    // only a's extent is read from b, so b must be at least that large.
    TBitmap diff(a.Width(), a.Height(), kPaper);
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                diff.SetPixel(x, y, clBlack);
    return InkOf(diff);
}

// Builds a font of a pixel height and style; a null name leaves TFont's default name in place.
TFont Font(int height, TFontStyles style = 0, const char* name = nullptr) {
    TFont font;
    if (name)
        font.SetName(name);
    font.SetHeight(height);
    font.SetStyle(style);
    return font;
}

// A white bitmap whose canvas writes with `font` and a clear brush.
struct Sheet {
    // The clear brush makes TextOut put down only glyph pixels; with a solid brush the whole text
    // box is filled, as TextOutWithASolidBrushFillsTheTextBox shows.
    explicit Sheet(const TFont& font, int width = 240, int height = 60) : Bitmap(width, height, kPaper) {
        Canvas().Font.Assign(font);
        Canvas().Brush.Style = TBrushStyle::bsClear;
    }
    TCanvas& Canvas() { return Bitmap.Canvas(); }
    TBitmap Bitmap;
};

// Sample line shared by several tests below.
const AnsiString& kLoginLine = GBK("请编辑登录用户的密码信息");

// For the Chinese and the Latin name alike, a Chinese and a Latin character resolve to the same
// family. Hangul is then checked to draw visible ink and to measure as the sum of its separately
// measured parts.
TEST(TextDraw, SongTiResolvesToUMingAndFallsBackPerCharacter) {
    for (const char* name : {"宋体", "SimSun"}) {
        // TFont names are GBK, so the UTF-8 literal is converted before SetName.
        const TFont font = Font(12, 0, Utf8ToGbk(name).c_str());
        EXPECT_EQ(FontEngine::FamilyFor(font, U'密'), "AR PL UMing CN") << name;
        EXPECT_EQ(FontEngine::FamilyFor(font, U'A'), "AR PL UMing CN") << name;
#ifndef _WIN32
        // UMing has no Hangul; another face draws it instead of a missing-glyph box. (On Windows
        // every name falls back to the Song faces only, which hold all that GBK text can name.)
        const std::string hangul = FontEngine::FamilyFor(font, U'한');
        EXPECT_FALSE(hangul.empty()) << name;
        EXPECT_NE(hangul, "AR PL UMing CN") << name;
#endif
    }
    Sheet sheet(Font(16));
    sheet.Canvas().TextOut(0, 0, Utf8ToGbk("한"));
    // More than ten ink pixels shows that something was drawn for the character.
    EXPECT_GT(InkOf(sheet.Bitmap).Pixels, 10);
    // Mixed text measures as the sum of its pieces, so changing face in mid-string adds no width
    // of its own.
    EXPECT_EQ(sheet.Canvas().TextWidth(Utf8ToGbk("A한B")),
              sheet.Canvas().TextWidth("A") + sheet.Canvas().TextWidth(Utf8ToGbk("한")) + sheet.Canvas().TextWidth("B"));
}

// For each size, TextHeight of the sample line equals the font's pixel height, and the engine
// reports an ascent larger than its descent.
TEST(TextDraw, LineHeightIsThePixelHeight) {
    for (int height : {12, 14, 16, 20}) {
        Sheet sheet(Font(height));
        EXPECT_EQ(sheet.Canvas().TextHeight(kLoginLine), height);
        const FontEngine::Metrics metrics = FontEngine::LineMetrics(sheet.Canvas().Font);
        EXPECT_GT(metrics.Ascent, metrics.Descent);
    }
}

// Each case draws at (7, 5) and checks the ink box against TextWidth. The ink must start no
// further left than x and end no further right than x + width. Because every case ends in a
// full-width character, the ink must also end no more than height/4 short of that edge. Example:
// at height 20 with width 100, Right must lie in [102, 107].
TEST(TextDraw, DrawnInkLiesWithinTheMeasuredWidth) {
    const struct {
        int height;
        TFontStyles style;
        const char* text;
    } cases[] = {
        {12, 0, "请编辑登录用户的密码信息"}, {12, 0, "Ag确  定:密"}, {14, unsigned(TFontStyle::fsBold), "密码修改"},
        {16, 0, "操作提示:确"},              {20, 0, "gjpqy密码"},   {20, unsigned(TFontStyle::fsBold), "Wx修改"},
    };
    // Nonzero offsets make ink that wrongly starts at column or row 0 fail the Left and Top
    // checks.
    constexpr int x = 7, y = 5;
    for (const auto& c : cases) {
        Sheet sheet(Font(c.height, c.style));
        const AnsiString text = Utf8ToGbk(c.text);
        sheet.Canvas().TextOut(x, y, text);
        const int width = sheet.Canvas().TextWidth(text);
        const Ink ink = InkOf(sheet.Bitmap);
        ASSERT_GT(ink.Pixels, 0) << c.text;
        EXPECT_GE(ink.Box.Left, x) << c.text;
        EXPECT_LE(ink.Box.Right, x + width) << c.text;
        // The last glyph is a full-width one: its ink reaches into the last quarter of its cell.
        EXPECT_GE(ink.Box.Right, x + width - c.height / 4) << c.text;
        // Vertical bounds are held to the line box only for heights up to 16.
        if (c.height <= 16) {
            // The bitmap strikes fit the line box.
            EXPECT_GE(ink.Box.Top, y) << c.text;
            EXPECT_LE(ink.Box.Bottom, y + sheet.Canvas().TextHeight(text)) << c.text;
        }
    }
}

// At 12, 14 and 16 pixels, regular and bold, only black and white appear; at 24 more than two
// colours must appear, meaning intermediate shades.
TEST(TextDraw, StrikeSizesAreMonochromeOthersAntiAliased) {
    for (TFontStyles style : {0u, unsigned(TFontStyle::fsBold)}) {
        for (int height : {12, 14, 16}) {
            Sheet sheet(Font(height, style));
            sheet.Canvas().TextOut(2, 2, kLoginLine);
            // White is in the set because paper remains around the text; an exact set also rules
            // out any grey.
            EXPECT_EQ(InkOf(sheet.Bitmap).Colors, (std::set<TColor>{clBlack, clWhite}))
                << "height " << height << " style " << style;
        }
        Sheet smooth(Font(24, style));
        smooth.Canvas().TextOut(2, 2, kLoginLine);
        EXPECT_GT(InkOf(smooth.Bitmap).Colors.size(), 2u) << "style " << style;
    }
}

// Bold must measure wider and ink more than 10% more pixels. In integer arithmetic Pixels * 11 /
// 10 means 500 regular pixels require bold to have more than 550.
TEST(TextDraw, BoldIsWiderAndInksMore) {
    for (int height : {12, 16, 24}) {
        Sheet regular(Font(height));
        Sheet bold(Font(height, unsigned(TFontStyle::fsBold)));
        regular.Canvas().TextOut(0, 0, kLoginLine);
        bold.Canvas().TextOut(0, 0, kLoginLine);
        EXPECT_GT(bold.Canvas().TextWidth(kLoginLine), regular.Canvas().TextWidth(kLoginLine)) << height;
        EXPECT_GT(InkOf(bold.Bitmap).Pixels, InkOf(regular.Bitmap).Pixels * 11 / 10) << height;
    }
}

// Italic keeps TextWidth, pixel count and ink height. The upper half of its ink must sit further
// right, relative to the lower half, by more than one pixel beyond what upright text shows.
TEST(TextDraw, ItalicSlantsWithoutChangingTheAdvance) {
    Sheet upright(Font(16)), italic(Font(16, unsigned(TFontStyle::fsItalic)));
    upright.Canvas().TextOut(4, 4, GBK("密码"));
    italic.Canvas().TextOut(4, 4, GBK("密码"));
    EXPECT_EQ(italic.Canvas().TextWidth(GBK("密码")), upright.Canvas().TextWidth(GBK("密码")));
    const Ink a = InkOf(upright.Bitmap), b = InkOf(italic.Bitmap);
    EXPECT_EQ(b.Pixels, a.Pixels);   // whole rows move, nothing is added or lost
    EXPECT_EQ(b.Box.Height(), a.Box.Height());
    // How far right the ink of the upper half of the line sits from that of the lower half.
    auto lean = [](const TBitmap& bitmap, const TRect& box) {
        double sum[2] = {}, count[2] = {};
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x)
                if (bitmap.GetPixel(x, y) != kPaper) {
                    const int half = y < box.Top + box.Height() / 2 ? 0 : 1;
                    sum[half] += x;
                    ++count[half];
                }
        return sum[0] / count[0] - sum[1] / count[1];
    };
    // Compared against the upright lean rather than zero, since upright glyphs need not balance
    // exactly.
    EXPECT_GT(lean(italic.Bitmap, b.Box), lean(upright.Bitmap, a.Box) + 1.0);
}

// The pixels added by each style must form one row spanning the measured width from x = 3, inside
// the 12-pixel line that starts at y = 4. Underline lies at or below the baseline (4 + Ascent),
// strike-out above it.
TEST(TextDraw, UnderlineAndStrikeOutRunTheWholeText) {
    const AnsiString text = GBK("密码 Ag");
    for (TFontStyle line : {TFontStyle::fsUnderline, TFontStyle::fsStrikeOut}) {
        Sheet plain(Font(12)), lined(Font(12, unsigned(line)));
        plain.Canvas().TextOut(3, 4, text);
        lined.Canvas().TextOut(3, 4, text);
        // If the style also changed glyph pixels, this box would be taller than one row and the
        // Height check would fail.
        const Ink added = DifferenceOf(plain.Bitmap, lined.Bitmap);
        const int width = plain.Canvas().TextWidth(text);
        EXPECT_EQ(added.Box.Left, 3);
        EXPECT_EQ(added.Box.Right, 3 + width);
        EXPECT_EQ(added.Box.Height(), 1);
        EXPECT_GE(added.Box.Top, 4);
        EXPECT_LT(added.Box.Top, 4 + 12);
        if (line == TFontStyle::fsUnderline)
            EXPECT_GE(added.Box.Top, 4 + FontEngine::LineMetrics(plain.Canvas().Font).Ascent);
        else
            EXPECT_LT(added.Box.Top, 4 + FontEngine::LineMetrics(plain.Canvas().Font).Ascent);
    }
}

// With the brush left solid, TextOut fills exactly the TextWidth by TextHeight box at (5, 6) and
// draws glyphs over it in black; everything outside stays red. Afterwards the pen sits at the
// right end of the text on the same y.
TEST(TextDraw, TextOutWithASolidBrushFillsTheTextBox) {
    TBitmap bitmap(60, 30, clRed);
    TCanvas& canvas = bitmap.Canvas();
    // White fill against the red bitmap makes the filled box visible; the test relies on the brush
    // style not being clear by default.
    canvas.Brush.Color = clWhite;
    const AnsiString text = GBK("确定");
    canvas.TextOut(5, 6, text);
    const TRect box = Bounds(5, 6, canvas.TextWidth(text), canvas.TextHeight(text));
    int black = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.GetPixel(x, y);
            if (!box.Contains({x, y}))
                EXPECT_EQ(c, clRed) << x << "," << y;
            else
                EXPECT_NE(c, clRed) << x << "," << y;
            // More than 20 black pixels shows the glyphs land on top of the fill, not under it.
            black += c == clBlack;
        }
    EXPECT_GT(black, 20);
    EXPECT_EQ(canvas.PenPos(), (TPoint{5 + box.Width(), 6}));

    canvas.Brush.Style = TBrushStyle::bsClear;
    TBitmap clear(60, 30, clRed);
    clear.Canvas().Brush.Style = TBrushStyle::bsClear;
    clear.Canvas().TextOut(5, 6, text);
    // On a fresh red bitmap with a clear brush, only red and black may appear: no fill colour and
    // no in-between shades.
    EXPECT_EQ(InkOf(clear).Colors, (std::set<TColor>{clRed, clBlack}));
}

// TextRect is compared pixel for pixel with a TextOut at a position computed by hand: x from the
// alignment, y centring the 12-pixel line. Example: the rect height 32 gives y = 8 + (32 - 12) / 2
// = 18, and centring a width of 60 in 120 gives x = 10 + 30 = 40.
TEST(TextDraw, TextRectCentresVerticallyAndAligns) {
    const TRect rect{10, 8, 130, 40};
    const AnsiString text = GBK("操作提示:");
    for (TTextAlign align : {TTextAlign::Left, TTextAlign::Center, TTextAlign::Right}) {
        Sheet byRect(Font(12), 150, 50), byHand(Font(12), 150, 50);
        byRect.Canvas().TextRect(rect, text, align);
        const int width = byHand.Canvas().TextWidth(text);
        const int x = align == TTextAlign::Left     ? rect.Left
                      : align == TTextAlign::Center ? rect.Left + (rect.Width() - width) / 2
                                                    : rect.Right - width;
        byHand.Canvas().TextOut(x, rect.Top + (rect.Height() - 12) / 2, text);
        EXPECT_EQ(DifferenceOf(byRect.Bitmap, byHand.Bitmap).Pixels, 0) << int(align);
        // Rules out both drawings being blank, which would make the zero difference meaningless.
        EXPECT_GT(InkOf(byRect.Bitmap).Pixels, 0);
    }
}

// With the origin at (20, 5), the rect (0, 0, 30, 20) covers bitmap columns 20 to 49 and rows 5 to
// 24. The long line must be cut to that area, and its ink must still reach column 47, so the text
// runs right up to the clip edge.
TEST(TextDraw, TextRectClipsToTheRectAndHonoursTheOrigin) {
    Sheet sheet(Font(16), 120, 40);
    TCanvas& canvas = sheet.Canvas();
    canvas.SetOrigin({20, 5});
    const TRect rect{0, 0, 30, 20};
    canvas.TextRect(rect, kLoginLine, TTextAlign::Left);
    const Ink ink = InkOf(sheet.Bitmap);
    ASSERT_GT(ink.Pixels, 0);
    EXPECT_GE(ink.Box.Left, 20);
    EXPECT_LE(ink.Box.Right, 50);
    EXPECT_GE(ink.Box.Top, 5);
    EXPECT_LE(ink.Box.Bottom, 25);
    EXPECT_GE(ink.Box.Right, 47);

    // Text partly or wholly off the bitmap is cut, never written out of bounds.
    canvas.ResetClip();
    // These three calls carry no expectations: the test passes as long as they return.
    canvas.TextOut(-30, -8, kLoginLine);
    canvas.TextOut(100, 30, kLoginLine);
    canvas.TextOut(100000, -100000, kLoginLine);
}

// Draws the same rect with "&Y" and with plain "Y". The only differing pixels must be a one-row
// line exactly under Y, at or below the baseline, with a blank row above it and ink two rows
// above.
TEST(TextDraw, AcceleratorUnderlinesTheNextCharacter) {
    const TRect rect{0, 0, 120, 24};
    Sheet marked(Font(12), 120, 24), plain(Font(12), 120, 24);
    marked.Canvas().TextRect(rect, GBK("确  定(&Y)"), TTextAlign::Left);
    plain.Canvas().TextRect(rect, GBK("确  定(Y)"), TTextAlign::Left);
    // TextWidthAccel leaves the marker out, so the marked text measures like the plain one.
    EXPECT_EQ(marked.Canvas().TextWidthAccel(GBK("确  定(&Y)")), plain.Canvas().TextWidth(GBK("确  定(Y)")));

    const Ink underline = DifferenceOf(marked.Bitmap, plain.Bitmap);
    const int before = plain.Canvas().TextWidth(GBK("确  定("));
    // The rect starts at x = 0, so the underline's left edge equals the width of everything before
    // Y.
    EXPECT_EQ(underline.Box.Left, before);
    EXPECT_EQ(underline.Box.Right, before + plain.Canvas().TextWidth("Y"));
    EXPECT_EQ(underline.Box.Height(), 1);
    EXPECT_EQ(underline.Pixels, underline.Box.Width());
    // Vertical centring as TextRect does it: (24 - 12) / 2 = 6 rows down.
    const int top = (rect.Height() - 12) / 2;
    EXPECT_GE(underline.Box.Top, top + FontEngine::LineMetrics(plain.Canvas().Font).Ascent);
    // One blank row between the letter's lowest pixels and the line, so "(Y)" never merges.
    auto rowHasInk = [&](int y) {
        for (int x = underline.Box.Left; x < underline.Box.Right; ++x)
            if (plain.Bitmap.GetPixel(x, y) != kPaper)
                return true;
        return false;
    };
    EXPECT_FALSE(rowHasInk(underline.Box.Top - 1));
    // Ink two rows above the line, within Y's columns, puts the line exactly one blank row under
    // the letter's lowest pixels.
    EXPECT_TRUE(rowHasInk(underline.Box.Top - 2));

    // A rectangle one line high leaves no room under the letter: the line is still drawn, inside.
    const TRect tight{0, 0, 120, 12};
    Sheet tightMarked(Font(12), 120, 12), tightPlain(Font(12), 120, 12);
    tightMarked.Canvas().TextRect(tight, GBK("(&Y)"), TTextAlign::Left);
    tightPlain.Canvas().TextRect(tight, GBK("(Y)"), TTextAlign::Left);
    const Ink tightLine = DifferenceOf(tightMarked.Bitmap, tightPlain.Bitmap);
    // A pixel count equal to Y's width means the line is whole, and Bottom 12 puts it in the last
    // row of the 12-row rect.
    EXPECT_EQ(tightLine.Pixels, tightPlain.Canvas().TextWidth("Y"));
    EXPECT_EQ(tightLine.Box.Bottom, 12);

    // "&&" draws one "&" and underlines nothing; without accelerators every "&" is drawn.
    for (const auto& [accelerated, literal] : {std::pair{"A&&B", "A&B"}, {"&&&X", "&X"}, {"Q&", "Q"}}) {
        Sheet a(Font(12), 120, 24), b(Font(12), 120, 24);
        a.Canvas().TextRect(rect, accelerated, TTextAlign::Left);
        b.Canvas().TextRect(rect, literal, TTextAlign::Left, false);
        const int underlined = std::string_view(accelerated) == "&&&X" ? b.Canvas().TextWidth("X") : 0;
        EXPECT_EQ(DifferenceOf(a.Bitmap, b.Bitmap).Pixels, underlined) << accelerated;
    }
}

// Bold of a bitmap strike is the classic overstrike: each glyph drawn again one pixel to the
// right, nothing added above or below, so dense characters keep their strokes apart.
TEST(TextDraw, BoldOfABitmapStrikeIsTheGlyphOverstruckOnePixelRight) {
    for (int height : {12, 14}) {
        for (const char* text : {"密", "输", "新"}) {
            Sheet regular(Font(height), 30, 20), bold(Font(height, unsigned(TFontStyle::fsBold)), 30, 20);
            regular.Canvas().TextOut(2, 2, Utf8ToGbk(text));
            bold.Canvas().TextOut(2, 2, Utf8ToGbk(text));
            int differing = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 1; x < 30; ++x) {
                    // A bold pixel must be ink exactly when the regular glyph has ink there or one
                    // column to the left. Column 0 has no left neighbour and is skipped; text
                    // starting at x = 2 leaves it blank.
                    const bool expected = regular.Bitmap.GetPixel(x, y) != kPaper ||
                                          regular.Bitmap.GetPixel(x - 1, y) != kPaper;
                    differing += expected != (bold.Bitmap.GetPixel(x, y) != kPaper);
                }
            EXPECT_EQ(differing, 0) << text << " at " << height;
            // Equal top and bottom edges show that bold adds nothing above or below.
            EXPECT_EQ(InkOf(bold.Bitmap).Box.Top, InkOf(regular.Bitmap).Box.Top) << text << " at " << height;
            EXPECT_EQ(InkOf(bold.Bitmap).Box.Bottom, InkOf(regular.Bitmap).Box.Bottom) << text << " at " << height;
        }
    }
}

// The blank columns between the inks of neighbouring characters of `text` drawn alone.
std::vector<int> InkGaps(const TFont& font, const char* text) {
    // Draws text at (0, 0), then copies each byte's advance-wide cell into its own bitmap to find
    // that character's ink. A gap is the number of blank columns from the previous last ink column
    // to the next first one. Example: last ink at 5, next cell at pen 7 inking from its column 1,
    // gives 7 + 1 - 5 - 1 = 2. The loop steps through bytes, so text must be single-byte.
    Sheet sheet(font);
    sheet.Canvas().TextOut(0, 0, text);
    // Cells are font.Height() rows high, the line height that LineHeightIsThePixelHeight checks.
    const int height = font.Height();
    // Each character's ink lies within its own advance.
    int pen = 0, lastInk = -1;
    std::vector<int> gaps;
    for (const char* c = text; *c; ++c) {
        const int advance = sheet.Canvas().TextWidth(AnsiString(1, *c));
        TBitmap cell(advance, height, kPaper);
        cell.Canvas().CopyRect({0, 0, advance, height}, sheet.Canvas(), Bounds(pen, 0, advance, height));
        const Ink ink = InkOf(cell);
        // A character without ink, such as a space, yields an empty list, which fails every
        // comparison below.
        if (ink.Pixels == 0)
            return {};
        if (lastInk >= 0)
            gaps.push_back(pen + ink.Box.Left - lastInk - 1);
        lastInk = pen + ink.Box.Right - 1;
        pen += advance;
    }
    return gaps;
}

// Latin letters and digits of the bitmap strikes stand one blank column apart whatever their
// shapes, as the strikes' Chinese characters do: "blue" never reads "bl ue".
TEST(TextDraw, LatinLettersOfAStrikeStandOneColumnApart) {
    // Each neighbouring pair must be exactly one blank column apart; for "blue" the expected gaps
    // are {1, 1, 1}.
    for (int height : {12, 14, 16})
        for (TFontStyles style : {0u, unsigned(TFontStyle::fsBold)})
            for (const char* word : {"blue", "Hello", "fill", "Wim", "x1j"}) {
                const std::vector<int> gaps = InkGaps(Font(height, style), word);
                EXPECT_EQ(gaps, std::vector<int>(std::strlen(word) - 1, 1))
                    << word << " at " << height << " style " << style;
            }
    // A point keeps a column more before it, so that "x.jpg" does not read as one word.
    for (int height : {12, 14, 16})
        EXPECT_EQ(InkGaps(Font(height), "x.j"), (std::vector<int>{2, 1})) << height;
}

// Draws the line, clears the engine caches, then draws again; glyphs produced from scratch must
// match the cached ones pixel for pixel.
TEST(TextDraw, GlyphsAreTheSameColdAndWarm) {
    const TFont bold = Font(14, unsigned(TFontStyle::fsBold));
    Sheet warm(bold), cold(bold);
    warm.Canvas().TextOut(1, 1, kLoginLine);
    FontEngine::ResetCaches();
    cold.Canvas().TextOut(1, 1, kLoginLine);
    EXPECT_EQ(DifferenceOf(warm.Bitmap, cold.Bitmap).Pixels, 0);
    // Rules out a match between two blank drawings.
    EXPECT_GT(InkOf(cold.Bitmap).Pixels, 0);
}

// The broken string measures as one U+FFFD replacement plus "!", so the byte after the bad one is
// measured as itself and is not swallowed.
TEST(TextDraw, InvalidGbkDrawsAReplacementAndKeepsTheNextByte) {
    Sheet sheet(Font(12));
    const AnsiString broken = "\x81!";
    EXPECT_EQ(sheet.Canvas().TextWidth(broken),
              FontEngine::TextWidth(sheet.Canvas().Font, U"\uFFFD") + sheet.Canvas().TextWidth("!"));
    sheet.Canvas().TextOut(0, 0, broken);
    EXPECT_GT(InkOf(sheet.Bitmap).Pixels, 0);
}

}
