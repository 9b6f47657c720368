/*
 * Checks TFont's defaults, the conversion between pixel height and point size, the limits on
 * height, and when OnChange fires for setters, Assign, assignment and copies.
 */
#include "graphics/TFont.h"

#include <gtest/gtest.h>

namespace {

TEST(Font, DefaultsAreTheClassicDialogFont) {
    TFont font;
    EXPECT_EQ(font.Name(), GBK("宋体"));
    EXPECT_EQ(font.Height(), 12);
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.Style(), 0u);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
}

// Size is height * 72 / 96 rounded half away from zero: 14 gives 10.5, so 11, and 2 gives 1.5, so
// 2. The reverse, 10 * 96 / 72 = 13.33, gives 13, and -9 converts like 9.
TEST(Font, SizeIsPointsAtNinetySixDotsPerInchRoundedHalfAwayFromZero) {
    const struct {
        int height, size;
    } heights[] = {{14, 11}, {12, 9}, {13, 10}, {15, 11}, {16, 12}, {11, 8}, {2, 2}, {1, 1}};
    for (const auto& c : heights) {
        TFont font;
        font.SetHeight(c.height);
        EXPECT_EQ(font.Size(), c.size) << "height " << c.height;
    }
    const struct {
        int size, height;
    } sizes[] = {{9, 12}, {10, 13}, {11, 15}, {12, 16}, {14, 19}, {-9, 12}};
    for (const auto& c : sizes) {
        TFont font;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.height) << "size " << c.size;
    }
    // Every size from 1 to 200 must survive the trip to height and back.
    for (int points = 1; points <= 200; ++points) {
        TFont font;
        font.SetSize(points);
        EXPECT_EQ(font.Size(), points);
    }
}

// A negative height keeps its magnitude, 0 falls back to the default 12, and large values are
// capped at 1000.
TEST(Font, HeightTakesEitherSignAndNeverCollapses) {
    TFont font;
    font.SetHeight(-16);
    EXPECT_EQ(font.Height(), 16);
    font.SetHeight(0);
    EXPECT_EQ(font.Height(), 12);
    font.SetHeight(1'000'000);
    EXPECT_EQ(font.Height(), 1000);
}

TEST(Font, OnChangeFiresOncePerRealChange) {
    TFont font;
    int changes = 0;
    font.OnChange = [&](TFont& sender) {
        EXPECT_EQ(&sender, &font);
        ++changes;
    };
    // Setting each property to the value it already holds is not a change.
    font.SetName(GBK("宋体"));
    font.SetHeight(12);
    font.SetSize(9);
    font.SetStyle(0);
    font.SetColor(clWindowText);
    font.SetCharset(DEFAULT_CHARSET);
    EXPECT_EQ(changes, 0);

    font.SetName("Tahoma");
    font.SetHeight(14);
    font.SetSize(12);
    font.SetStyle(TFontStyle::fsBold | TFontStyle::fsUnderline);
    font.SetColor(clRed);
    font.SetCharset(GB2312_CHARSET);
    EXPECT_EQ(changes, 6);
}

TEST(Font, AssignCopiesEverythingAndFiresOnce) {
    TFont source;
    source.SetName("SimSun");
    source.SetHeight(16);
    source.SetStyle(unsigned(TFontStyle::fsItalic));
    source.SetColor(clNavy);
    source.SetCharset(GB2312_CHARSET);
    int sourceChanges = 0;
    source.OnChange = [&](TFont&) { ++sourceChanges; };

    TFont target;
    int changes = 0;
    target.OnChange = [&](TFont&) { ++changes; };
    // One notification for the whole copy, not one per property.
    target.Assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(target.SameAs(source));
    EXPECT_EQ(target.Name(), "SimSun");
    EXPECT_EQ(target.Height(), 16);
    EXPECT_EQ(target.Style(), unsigned(TFontStyle::fsItalic));
    EXPECT_EQ(target.Color(), clNavy);
    EXPECT_EQ(target.Charset(), GB2312_CHARSET);

    // Neither a second Assign nor operator= of identical values notifies, and the source's handler
    // never fires.
    target.Assign(source);
    target = source;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sourceChanges, 0);

    // The handler belongs to its font: neither a copy nor an assignment takes it along.
    TFont copy(source);
    EXPECT_FALSE(copy.OnChange);
    EXPECT_TRUE(copy.SameAs(source));
}

}
