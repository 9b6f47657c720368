/*
 * Checks how a display scale comes from a DPI value, from text and from the PE_SCALE environment
 * variable, and how the headless desktop converts between device pixels and units at scale 2.
 * Scales are quarters from 1 to 4. Text that is not a plain number, or a value below one, gives no
 * scale. At 2x the desktop takes pixels in and reports units, as a real desktop does.
 */
#include "graphics/TBitmap.h"
#include "platform/ScreenScale.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace platform;

namespace {

// The cases fit dpi/96 rounded to a quarter: 110 dpi is about 1.15, which gives 1.25, and 100 dpi
// is about 1.04, which gives 1. Zero, negative and non-finite DPI fall back to 1, and 1000 (about
// 10.4) is capped at 4.
TEST(ScreenScale, DpiGoesToTheNearestQuarterFromOneToFour) {
    const struct {
        double dpi, scale;
    } cases[] = {{96, 1},    {120, 1.25}, {144, 1.5}, {168, 1.75}, {192, 2},         {288, 3},
                 {110, 1.25}, {100, 1},   {72, 1},    {0, 1},      {-192, 1},        {1000, 4},
                 {NAN, 1},    {INFINITY, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi;
}

TEST(ScreenScale, OnlyNumbersOfOneOrMoreAreScales) {
    EXPECT_EQ(ParseScale("2"), 2.0);
    EXPECT_EQ(ParseScale(" 1.5\t"), 1.5);
    // Parsed scales are snapped and capped as ScaleForDpi does: 1.3 gives 1.25 and 12 gives 4.
    EXPECT_EQ(ParseScale("1.3"), 1.25);
    EXPECT_EQ(ParseScale("12"), 4.0);
    for (const char* refused : {"", " ", "0.5", "-2", "abc", "2x", "1,5", "nan", "inf"})
        EXPECT_EQ(ParseScale(refused), std::nullopt) << refused;
    EXPECT_EQ(ParseNumber("192"), 192.0);
    // ParseNumber needs the whole string to be the number, so any trailing text refuses it.
    EXPECT_EQ(ParseNumber("192 dpi"), std::nullopt);
}

#ifndef _WIN32
// Read by the X11 backend.
TEST(ScreenScale, TheEnvironmentOverridesOnlyWithAScale) {
    setenv("PE_SCALE", "2", 1);
    EXPECT_EQ(ScaleFromEnvironment(), 2.0);
    setenv("PE_SCALE", "big", 1);
    EXPECT_EQ(ScaleFromEnvironment(), std::nullopt);
    unsetenv("PE_SCALE");
    EXPECT_EQ(ScaleFromEnvironment(), std::nullopt);
}
#endif

// The headless desktop at 2x works in pixels as a real one does and reports units.
TEST(ScaledHeadlessDesktop, MapsBoundsPointerWorkAreaAndCaretBetweenPixelsAndUnits) {
    // These rectangles are in device pixels; halved at scale 2 they become 1366x728 and 1366x768
    // units.
    HeadlessPlatform p({0, 0, 2732, 1456}, {0, 0, 2732, 1536});
    p.SetScale(2.0);
    EXPECT_EQ(p.Scale(), 2.0);
    EXPECT_EQ(p.WorkArea(), TRect({0, 0, 1366, 728}));
    EXPECT_EQ(p.ScreenArea(), TRect({0, 0, 1366, 768}));

    auto w = p.NewWindow(WindowKind::TopLevel, 0);
    auto& window = static_cast<HeadlessWindow&>(*w);
    w->SetBounds(Bounds(100, 50, 415, 350));
    EXPECT_EQ(w->Scale(), 2.0);
    EXPECT_EQ(w->Bounds(), Bounds(100, 50, 415, 350));
    EXPECT_EQ(window.DeviceBounds(), Bounds(200, 100, 830, 700));
    w->Present(TBitmap(830, 700));
    // Present wants a bitmap in device pixels, 830x700 here, so a unit-sized bitmap throws.
    EXPECT_THROW(w->Present(TBitmap(415, 350)), std::exception);

    Event press;
    press.type = Event::Type::MouseDown;
    press.window = w->Id();
    // Posted coordinates are device pixels: (21, 11) halves to (10, 5), dropping the odd pixel,
    // and adding the window's unit origin (100, 50) gives the screen point (110, 55).
    press.x = 21;
    press.y = 11;
    p.PostEvent(press);
    Event got;
    ASSERT_TRUE(p.PollEvent(got));
    EXPECT_EQ(TPoint({got.x, got.y}), TPoint({10, 5}));
    EXPECT_EQ(TPoint({got.screenX, got.screenY}), TPoint({110, 55}));
    EXPECT_EQ(p.CursorPos(), TPoint({110, 55}));

    // The caret rectangle is given in units and doubled into pixels: (8, 4, 1, 14) becomes (16, 8,
    // 2, 28).
    w->StartTextInput(Bounds(8, 4, 1, 14), true);
    EXPECT_EQ(window.CaretRect(), Bounds(16, 8, 2, 28));
}

}
