// The Win32 backend's answers from the system, under Wine.
#include "platform/win32/Win32Platform.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(Win32Platform, TheCaretBlinkTimeIsTheSystemsAndInfiniteMeansNoBlinking) {
    using namespace std::chrono_literals;
    const UINT saved = GetCaretBlinkTime();
    platform::Win32Platform desktop;
    const struct {
        UINT system;
        std::optional<std::chrono::milliseconds> blinkTime;
    } cases[] = {{300, 300ms}, {1200, 1200ms}, {INFINITE, std::nullopt}};
    for (const auto& c : cases) {
        ASSERT_TRUE(SetCaretBlinkTime(c.system));
        EXPECT_EQ(desktop.CaretBlinkTime(), c.blinkTime) << c.system;
    }
    SetCaretBlinkTime(saved);
}

}
