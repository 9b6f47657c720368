/*
 * Checks the headless backend of the platform layer. It covers presented bitmaps kept in an image,
 * and activation events from showing, hiding and destroying windows. It covers waits driven by an
 * idle hook and a clock that the test advances, and modality through owner handles and disabled
 * windows. It covers mouse coordinates resolved when an event is taken, and recorded state such as
 * capture, cursor, title, text input and minimise requests. Drain empties the queue into type and
 * window pairs, so each test compares a whole event sequence at once.
 */
#include "graphics/TBitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"
#include "text/Exception.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

using Type = Event::Type;

// Only the type and the window are compared, so an expected sequence can be written as a brace
// list.
struct Seen {
    Type type;
    WindowId window;
    bool operator==(const Seen&) const = default;
};

// Polls without waiting until the queue is empty, keeping queue order. It is also called only to
// throw away events before the part under test.
std::vector<Seen> Drain(HeadlessPlatform& p) {
    std::vector<Seen> seen;
    Event e;
    while (p.PollEvent(e))
        seen.push_back({e.type, e.window});
    return seen;
}

// The cast holds because every window in these tests comes from HeadlessPlatform::NewWindow.
HeadlessWindow& AsHeadless(const std::unique_ptr<Window>& w) {
    return static_cast<HeadlessWindow&>(*w);
}

// The screen coordinates start equal to the window ones. The tests show the platform working out
// the screen coordinates again from the window's bounds when the event is taken.
Event MouseEvent(Type type, WindowId window, int x, int y) {
    Event e;
    e.type = type;
    e.window = window;
    e.x = x;
    e.y = y;
    e.screenX = x;
    e.screenY = y;
    return e;
}

}

TEST(HeadlessPresent, KeepsWhatWasPresentedAndDirtyRectsUpdateOnlyTheirArea) {
    HeadlessPlatform p;
    auto w = p.NewWindow(WindowKind::TopLevel, 0);
    w->SetBounds(Bounds(10, 20, 4, 3));
    w->Present(TBitmap(4, 3, clRed));
    TRect dirty = Bounds(1, 1, 2, 5);  // reaches past the bottom: clipped
    w->Present(TBitmap(4, 3, clBlue), &dirty);

    const HeadlessWindow& hw = AsHeadless(w);
    EXPECT_EQ(hw.PresentCount(), 2);
    // The dirty rect covers rows 1 to 5, but the window has rows 0 to 2, so it is clipped to rows
    // 1 and 2. Column 3 lies outside columns 1 to 2 and keeps the red.
    EXPECT_EQ(hw.LastPresentRect(), Bounds(1, 1, 2, 2));
    EXPECT_EQ(hw.Image().GetPixel(0, 0), clRed);
    EXPECT_EQ(hw.Image().GetPixel(1, 1), clBlue);
    EXPECT_EQ(hw.Image().GetPixel(2, 2), clBlue);
    EXPECT_EQ(hw.Image().GetPixel(3, 2), clRed);
}

TEST(HeadlessPresent, AFirstDirtyPresentLeavesTheRestBlackAndAWrongSizeFails) {
    HeadlessPlatform p;
    auto w = p.NewWindow(WindowKind::TopLevel, 0);
    w->SetBounds(Bounds(0, 0, 3, 3));
    TRect dirty = Bounds(0, 0, 1, 1);
    // With no earlier present, only the 1x1 dirty area is copied and the rest of the image stays
    // black.
    w->Present(TBitmap(3, 3, clWhite), &dirty);
    EXPECT_EQ(AsHeadless(w).Image().GetPixel(0, 0), clWhite);
    EXPECT_EQ(AsHeadless(w).Image().GetPixel(2, 2), clBlack);

    // A 4x3 bitmap for a 3x3 window throws, and the failed present is not counted.
    EXPECT_THROW(w->Present(TBitmap(4, 3)), Exception);
    EXPECT_EQ(AsHeadless(w).PresentCount(), 1);
}

TEST(HeadlessActivation, ShowingExposesAndActivatesHidingGivesTheFocusBack) {
    HeadlessPlatform p;
    auto form = p.NewWindow(WindowKind::TopLevel, 0);
    auto dialog = p.NewWindow(WindowKind::TopLevel, 0);
    auto popup = p.NewWindow(WindowKind::Popup, 0);
    const WindowId f = form->Id(), d = dialog->Id(), m = popup->Id();

    form->Show();
    form->Show();  // already shown: nothing new
    EXPECT_EQ(Drain(p), (std::vector<Seen>{{Type::Expose, f}, {Type::Activate, f}}));

    dialog->Show();
    popup->Show();  // a popup never takes the focus
    // The second top-level deactivates the first before it is activated. The popup only gets an
    // Expose.
    EXPECT_EQ(Drain(p), (std::vector<Seen>{{Type::Expose, d}, {Type::Deactivate, f},
                                           {Type::Activate, d}, {Type::Expose, m}}));
    EXPECT_EQ(p.ActiveWindow(), d);

    popup->Hide();
    dialog->Hide();
    EXPECT_FALSE(dialog->Visible());
    // Hiding the popup queues nothing, since it never held the focus. Hiding the active dialog
    // gives the focus back to the form.
    EXPECT_EQ(Drain(p), (std::vector<Seen>{{Type::Deactivate, d}, {Type::Activate, f}}));

    form.reset();  // destroying the active window deactivates it; nothing is left to activate
    EXPECT_EQ(Drain(p), (std::vector<Seen>{{Type::Deactivate, f}}));
    EXPECT_EQ(p.ActiveWindow(), 0u);
    EXPECT_EQ(p.FindWindow(f), nullptr);
    EXPECT_EQ(p.Windows().size(), 2u);
}

TEST(HeadlessWait, RunsTheIdleHookUntilAnEventComesAndFailsWhenNoStepIsLeft) {
    HeadlessPlatform p;
    EXPECT_THROW(p.WaitEvent(), Exception);  // no hook at all

    std::vector<int> steps{1, 2, 3};
    int runs = 0;
    p.SetIdleHook([&] {
        ++runs;
        if (steps.empty())
            return false;
        const int step = steps.front();
        steps.erase(steps.begin());
        if (step != 2) {  // step 2 only looks, posting nothing
            Event e;
            e.type = Type::KeyDown;
            e.key = step;
            p.PostEvent(e);
        }
        return true;
    });
    // The first wait runs step 1, which posts key 1. The second wait runs step 2, which posts
    // nothing, then step 3, which posts key 3, so the hook has run three times in all.
    EXPECT_EQ(p.WaitEvent().key, 1);
    EXPECT_EQ(p.WaitEvent().key, 3);
    EXPECT_EQ(runs, 3);
    // A fourth run finds no steps, returns false, and with nothing queued the wait throws.
    try {
        p.WaitEvent();
        FAIL() << "a wait with no step left must fail";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("no test step is left"), std::string::npos);
    }
}

TEST(HeadlessWait, AWaitWithADeadlineReturnsOnceTheTestHasAdvancedTheClockPastIt) {
    using namespace std::chrono_literals;
    HeadlessPlatform p;
    const Clock::time_point deadline = p.Now() + 530ms;
    int steps = 0;
    p.SetIdleHook([&] {
        ++steps;
        p.AdvanceTime(300ms);
        return true;
    });
    Event e;
    // The clock goes from 0 to 300 ms, still short of 530, then to 600 ms, past it. So there are
    // two steps, the wait returns false, and the clock ends 70 ms past the deadline.
    EXPECT_FALSE(p.WaitEventUntil(e, deadline));
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(p.Now(), deadline + 70ms);
    EXPECT_FALSE(p.WaitEventUntil(e, deadline));  // passed already: no step runs
    EXPECT_EQ(steps, 2);
    p.PostEvent(MouseEvent(Type::MouseMove, 0, 1, 1));
    EXPECT_TRUE(p.WaitEventUntil(e, deadline));  // a queued event comes first
    p.SetIdleHook(nullptr);
    // With no hook, a wait with a deadline still ahead throws instead of blocking.
    EXPECT_THROW(p.WaitEventUntil(e, p.Now() + 1s), Exception);
}

TEST(HeadlessModality, ADisabledWindowDropsInputAndHandsActivationToTheWindowItOwns) {
    HeadlessPlatform p;
    auto dialog = p.NewWindow(WindowKind::TopLevel, 0x400001);
    // The message's owner is the dialog's handle, which is what lets activation pass from the
    // disabled dialog to the message.
    auto message = p.NewWindow(WindowKind::TopLevel, dialog->Handle());
    auto stray = p.NewWindow(WindowKind::TopLevel, 0);
    for (auto* w : {&dialog, &message, &stray}) {
        (*w)->SetBounds(Bounds(0, 0, 50, 50));
        (*w)->Show();
    }
    dialog->SetEnabled(false);
    stray->SetEnabled(false);  // owns nothing: nothing to hand on to
    Drain(p);
    p.ActivateWindow(stray->Id());
    p.ActivateWindow(dialog->Id());
    // Activating the disabled dialog activates the window it owns. Activating the disabled stray,
    // which owns nothing, changes nothing.
    EXPECT_EQ(p.ActiveWindow(), message->Id());
    p.ActivateWindow(stray->Id());
    EXPECT_EQ(p.ActiveWindow(), message->Id());
    Drain(p);

    Event key;
    key.type = Type::KeyDown;
    key.window = dialog->Id();
    key.key = VK_RETURN;
    p.PostEvent(key);
    p.PostEvent(MouseEvent(Type::MouseDown, dialog->Id(), 5, 5));
    p.PostEvent(MouseEvent(Type::MouseUp, dialog->Id(), 5, 5));
    // Input to a disabled window is dropped when polled, and disabling the owner leaves the owned
    // message enabled.
    EXPECT_EQ(Drain(p), std::vector<Seen>{});
    EXPECT_TRUE(message->Enabled());

    dialog->SetEnabled(true);
    p.PostEvent(key);
    EXPECT_EQ(Drain(p), (std::vector<Seen>{{Type::KeyDown, dialog->Id()}}));
}

TEST(HeadlessWait, ALastStepMayPostAndEndAndMayReplaceTheHook) {
    HeadlessPlatform p;
    p.SetIdleHook([&] {
        p.SetIdleHook(nullptr);  // the running hook stays alive while it runs
        p.PostEvent(MouseEvent(Type::MouseMove, 0, 5, 6));
        // Ending the steps after posting still delivers the posted event, and only the next wait
        // fails.
        return false;
    });
    EXPECT_EQ(p.WaitEvent().type, Type::MouseMove);
    EXPECT_THROW(p.WaitEvent(), Exception);
}

TEST(HeadlessMouse, ScreenAndWindowCoordinatesFollowTheWindowWhenTheEventIsTaken) {
    HeadlessPlatform p;
    auto w = p.NewWindow(WindowKind::TopLevel, 0);
    w->SetBounds(Bounds(100, 50, 40, 30));
    p.PostEvent(MouseEvent(Type::MouseDown, w->Id(), 5, 7));
    Event atScreen = MouseEvent(Type::MouseMove, w->Id(), 0, 0);
    atScreen.screenX = 130;
    atScreen.screenY = 60;
    p.PostMouseAtScreen(atScreen);

    Event down = p.WaitEvent();
    // Taken against bounds at (100, 50), window point (5, 7) becomes screen point (105, 57), and
    // the cursor position follows it.
    EXPECT_EQ((TPoint{down.screenX, down.screenY}), (TPoint{105, 57}));
    EXPECT_EQ(p.CursorPos(), (TPoint{105, 57}));

    w->SetBounds(Bounds(120, 50, 40, 30));  // the window moved before the next event is read
    Event move = p.WaitEvent();
    // Screen point (130, 60), taken after the window moved to (120, 50), gives window point (10,
    // 10).
    EXPECT_EQ((TPoint{move.x, move.y}), (TPoint{10, 10}));
    EXPECT_EQ(p.CursorPos(), (TPoint{130, 60}));
}

TEST(HeadlessRecording, CaptureCursorTitleTextInputAndMinimiseAreRecorded) {
    // The first rect is the work area, the second the screen area.
    HeadlessPlatform p(Bounds(0, 0, 800, 570), Bounds(0, 0, 800, 600));
    EXPECT_EQ(p.WorkArea(), Bounds(0, 0, 800, 570));
    EXPECT_EQ(p.ScreenArea(), Bounds(0, 0, 800, 600));
    auto a = p.NewWindow(WindowKind::TopLevel, 0x2a00007);
    auto b = p.NewWindow(WindowKind::TopLevel, 0);
    EXPECT_EQ(AsHeadless(a).Owner(), 0x2a00007u);

    a->CaptureMouse(true);
    b->CaptureMouse(true);  // capture moves, as on a real desktop
    EXPECT_FALSE(AsHeadless(a).Captured());
    EXPECT_EQ(p.CaptureWindow(), b->Id());
    a->CaptureMouse(false);  // releasing another window's capture changes nothing
    EXPECT_EQ(p.CaptureWindow(), b->Id());
    b->Show();
    b->Hide();  // hiding ends the capture
    EXPECT_EQ(p.CaptureWindow(), 0u);

    a->SetTitle("修改密码");
    a->SetCursor(CursorKind::HandPoint);
    // The caret rect and the flag passed here are recorded, and the flag is read back as Composed.
    a->StartTextInput(Bounds(8, 4, 1, 14), true);
    EXPECT_EQ(AsHeadless(a).Title(), "修改密码");
    EXPECT_EQ(AsHeadless(a).Cursor(), CursorKind::HandPoint);
    EXPECT_TRUE(AsHeadless(a).TextInputActive());
    EXPECT_EQ(AsHeadless(a).CaretRect(), Bounds(8, 4, 1, 14));
    EXPECT_TRUE(AsHeadless(a).Composed());
    a->StopTextInput();
    EXPECT_FALSE(AsHeadless(a).TextInputActive());

    p.MinimizeApplication(0x2a00007);
    p.MinimizeApplication(0);
    // Requests are kept in order, including one with handle 0.
    EXPECT_EQ(p.MinimizeRequests(), (std::vector<NativeHandle>{0x2a00007, 0}));
}

TEST(HeadlessLifetime, WindowsMayOutliveThePlatformAndInstallReplacesTheBackend) {
    auto installed = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform* headless = installed.get();
    // Install takes ownership, and Current returns the installed platform.
    Install(std::move(installed));
    EXPECT_EQ(&Current(), headless);

    auto w = Current().NewWindow(WindowKind::TopLevel, 0);
    w->Show();
    Install(std::make_unique<HeadlessPlatform>());  // the first platform is gone now
    EXPECT_NE(&Current(), headless);
    // Capture, hide and destroy on a window whose platform was replaced still return, and the new
    // platform still makes windows afterwards.
    w->CaptureMouse(true);
    w->Hide();
    w.reset();
    EXPECT_TRUE(Current().NewWindow(WindowKind::Popup, 0) != nullptr);
    // Removes the installed platform before the test ends.
    Install(nullptr);
}
