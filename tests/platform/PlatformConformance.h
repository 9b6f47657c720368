// What every backend of the window system interface must do alike, run against each of them:
// the headless desktop, X11 on a private X server and Win32 under Wine. A backend's test file
// instantiates the suite with a probe that drives its system as a user would and reads back what
// the system shows:
//
//   struct Probe {
//       platform::Platform& Desktop();
//       // Types UTF-8 text, control characters included, into the focused window.
//       void Type(platform::Window& window, const std::string& utf8);
//       // Presses and releases the left button over the window's (x, y).
//       void Click(platform::Window& window, int x, int y);
//       // Whether the pointer over the window shows the system's shape for `kind`.
//       bool ShowsCursor(platform::Window& window, platform::CursorKind kind);
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Headless, PlatformConformance, HeadlessProbe);
#pragma once
#include "graphics/TBitmap.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace conformance {

using platform::Event;
using namespace std::chrono_literals;

// The events that arrive before the deadline, or until `enough` says the last one was enough.
inline std::vector<Event> EventsUntil(platform::Platform& desktop, platform::Clock::time_point deadline,
                                      const std::function<bool(const Event&)>& enough = nullptr) {
    std::vector<Event> events;
    Event event;
    while (desktop.WaitEventUntil(event, deadline)) {
        events.push_back(event);
        if (enough && enough(event))
            break;
    }
    return events;
}

// Waits for an event of that type for the window; false when none came within the patience.
inline bool AwaitEvent(platform::Platform& desktop, Event::Type type, platform::WindowId window,
                       std::chrono::milliseconds patience = 5s) {
    const auto deadline = desktop.Now() + patience;
    Event event;
    while (desktop.WaitEventUntil(event, deadline))
        if (event.type == type && event.window == window)
            return true;
    return false;
}

// A shown, active top-level window, painted so that the pointer has something to be over.
inline std::unique_ptr<platform::Window> ShownWindow(platform::Platform& desktop, const TRect& bounds,
                                                     platform::NativeHandle owner = 0) {
    auto window = desktop.NewWindow(platform::WindowKind::TopLevel, owner);
    window->SetBounds(bounds);
    window->Show();
    window->Present(TBitmap(bounds.Width(), bounds.Height(), clWhite));
    EXPECT_TRUE(AwaitEvent(desktop, Event::Type::Activate, window->Id()));
    return window;
}

}

using platform::Event;
using namespace std::chrono_literals;

template <class Probe>
class PlatformConformance : public testing::Test {
protected:
    Probe probe;
};

TYPED_TEST_SUITE_P(PlatformConformance);

TYPED_TEST_P(PlatformConformance, EveryCursorShapeIsTheSystemsOwn) {
    using platform::CursorKind;
    platform::Platform& desktop = this->probe.Desktop();
    auto window = conformance::ShownWindow(desktop, Bounds(120, 100, 160, 120));
    for (CursorKind kind : {CursorKind::Wait, CursorKind::IBeam, CursorKind::HandPoint, CursorKind::Drag,
                            CursorKind::Default}) {
        window->SetCursor(kind);
        EXPECT_TRUE(this->probe.ShowsCursor(*window, kind)) << "cursor kind " << int(kind);
    }
}

TYPED_TEST_P(PlatformConformance, TypedTextArrivesWithoutControlCharacters) {
    platform::Platform& desktop = this->probe.Desktop();
    auto window = conformance::ShownWindow(desktop, Bounds(120, 100, 160, 120));
    window->StartTextInput(Bounds(10, 10, 1, 14), false);
    this->probe.Type(*window, "a\t中\rb");
    std::string typed;
    const auto events = conformance::EventsUntil(desktop, desktop.Now() + 5s, [&](const Event& e) {
        if (e.type == Event::Type::TextInput)
            typed += e.text;
        return typed == "a中b";
    });
    for (const Event& e : events) {
        if (e.type == Event::Type::TextInput) {
            EXPECT_FALSE(e.text.empty());
            EXPECT_EQ(e.window, window->Id());
        }
    }
    EXPECT_EQ(typed, "a中b");
    window->StopTextInput();
}

TYPED_TEST_P(PlatformConformance, ADisabledOwnerUnderAModalWindowTakesNoInput) {
    platform::Platform& desktop = this->probe.Desktop();
    auto owner = conformance::ShownWindow(desktop, Bounds(60, 60, 200, 150));
    auto dialog = conformance::ShownWindow(desktop, Bounds(400, 60, 200, 150), owner->Handle());
    owner->SetEnabled(false);
    EXPECT_FALSE(owner->Enabled());
    this->probe.Click(*owner, 50, 50);
    // The dialog's own click proves that the clicks were handled before the check.
    this->probe.Click(*dialog, 30, 30);
    bool dialogClicked = false;
    const auto events = conformance::EventsUntil(desktop, desktop.Now() + 5s, [&](const Event& e) {
        dialogClicked = e.window == dialog->Id() && e.type == Event::Type::MouseUp;
        return dialogClicked;
    });
    for (const Event& e : events)
        EXPECT_FALSE(e.window == owner->Id() && platform::IsInput(e.type)) << "event type " << int(e.type);
    EXPECT_TRUE(dialogClicked);
    owner->SetEnabled(true);
}

TYPED_TEST_P(PlatformConformance, AWaitEndsAtItsDeadlineAndNotBefore) {
    platform::Platform& desktop = this->probe.Desktop();
    platform::Event event;
    const auto passed = desktop.Now();
    EXPECT_FALSE(desktop.WaitEventUntil(event, passed));
    const auto deadline = desktop.Now() + 50ms;
    EXPECT_TRUE(conformance::EventsUntil(desktop, deadline).empty());
    EXPECT_GE(desktop.Now(), deadline);
    // An event that is there comes before a deadline far away.
    auto window = desktop.NewWindow(platform::WindowKind::TopLevel, 0);
    window->SetBounds(Bounds(120, 100, 60, 40));
    window->Show();
    EXPECT_TRUE(desktop.WaitEventUntil(event, desktop.Now() + 60s));
}

REGISTER_TYPED_TEST_SUITE_P(PlatformConformance, EveryCursorShapeIsTheSystemsOwn,
                            TypedTextArrivesWithoutControlCharacters,
                            ADisabledOwnerUnderAModalWindowTakesNoInput, AWaitEndsAtItsDeadlineAndNotBefore);
