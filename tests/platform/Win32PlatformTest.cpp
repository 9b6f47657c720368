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

// While the platform lives the thread is per-monitor DPI aware, so that the system reports our
// windows' real pixels; the host's awareness (here none, as a classic host has) comes back when
// it ends.
TEST(Win32Platform, TheThreadIsPerMonitorDpiAwareWhileThePlatformLives) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using SetContext = HANDLE(WINAPI*)(HANDLE);
    using GetContext = HANDLE(WINAPI*)();
    using GetAwareness = int(WINAPI*)(HANDLE);
    auto setContext = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
    auto getContext = reinterpret_cast<GetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    auto awarenessOf = reinterpret_cast<GetAwareness>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    if (!setContext || !getContext || !awarenessOf)
        GTEST_SKIP() << "no per-thread DPI awareness on this system";
    constexpr int kUnaware = 0, kPerMonitorAware = 2;   // DPI_AWARENESS_UNAWARE, _PER_MONITOR_AWARE
    const HANDLE hosts = setContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)));   // unaware
    ASSERT_NE(hosts, nullptr);
    {
        platform::Win32Platform desktop;
        EXPECT_EQ(awarenessOf(getContext()), kPerMonitorAware);
        auto window = desktop.NewWindow(platform::WindowKind::TopLevel, 0);
        EXPECT_EQ(window->Scale(), desktop.Scale());
    }
    EXPECT_EQ(awarenessOf(getContext()), kUnaware);
    setContext(hosts);
}

}
