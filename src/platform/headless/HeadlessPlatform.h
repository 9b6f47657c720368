#pragma once
#include "platform/Accessible.h"
#include "platform/InputQueue.h"
#include "platform/Platform.h"

#include <optional>
#include <string>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class HeadlessWindow;

// A deterministic desktop in memory for tests: no display, no clock, no threads of its own. Events come
// only from the test (PostEvent) and from window changes that a real desktop would report as well
// (a shown window is exposed and activated; hiding the active window deactivates it and
// activates the window activated before it).
//
// WaitEvent with an empty queue runs the idle hook, where a test driver takes its next step.
// When no hook is set, or the hook returns false and posted nothing, WaitEvent throws: a modal
// loop waiting for input that will never come fails the test at once instead of hanging.
// Time stands still until the test advances it; a wait whose deadline has passed returns.
//
// A disabled window behaves as on a real desktop: input posted to it is dropped, and a press on
// it (or activating it) activates the enabled window it owns instead.
//
// The desktop has a scale (1 unless a test sets one) and works in pixels as a real one does: the
// work area, the screen, the cursor and posted mouse events are in pixels, and windows keep their
// bounds in pixels; the platform interface reports them in units.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const TRect& workArea = {0, 0, 1366, 728},
                              const TRect& screenArea = {0, 0, 1366, 768});
    ~HeadlessPlatform() override;

    std::unique_ptr<Window> NewWindow(WindowKind kind, NativeHandle owner) override;
    Clock::time_point Now() override { return m_now; }
    double Scale() override { return m_scale; }
    AccessibilityBridge* Accessibility() override { return m_accessibility.get(); }
    // A test's bridge, which sees what assistive technologies would be told.
    void SetAccessibility(std::unique_ptr<AccessibilityBridge> bridge) { m_accessibility = std::move(bridge); }
    TRect WorkArea() override;
    TRect ScreenArea() override;
    TPoint CursorPos() override;
    void MinimizeApplication(NativeHandle owner) override { m_minimizeRequests.push_back(owner); }

    // Windows made afterwards take the new scale.
    void SetScale(double scale) { m_scale = scale; }
    void SetWorkArea(const TRect& area) { m_workArea = area; }
    void SetScreenArea(const TRect& area) { m_screenArea = area; }
    void SetCursorPos(TPoint pos) { m_cursorPos = pos; }
    std::optional<std::chrono::milliseconds> CaretBlinkTime() override { return m_caretBlinkTime; }
    void SetCaretBlinkTime(std::optional<std::chrono::milliseconds> time) { m_caretBlinkTime = time; }
    bool CapsLockOn() override { return m_capsLock; }
    // Turns Caps Lock on or off as the keyboard would: every window is told.
    void SetCapsLock(bool on);
    SecretText ReadSelection(Selection selection, std::size_t limit) override;
    void WriteSelection(Selection selection, std::string_view utf8) override;
    // What another program offers in a selection, or (with nullopt) an owner that never answers:
    // reading it fails as a real owner's time-out does.
    void OfferSelection(Selection selection, std::optional<std::string> utf8);
    // What a selection holds now; nullopt when its owner does not answer.
    std::optional<std::string> SelectionText(Selection selection) const;
    // How many bytes the last ReadSelection took from its owner.
    std::size_t LastSelectionRead() const { return m_lastSelectionRead; }
    // Queues an event. Mouse events carry window coordinates (x, y); their screen coordinates
    // are derived from the window's position when the event is taken.
    void PostEvent(const Event& event);
    // Queues an event from any thread, as a real desktop delivers exposure while the program
    // waits for work of its own; it joins the queue at the next wait or poll.
    void PostEventFromThread(const Event& event);
    // Queues a mouse event given in screen coordinates (screenX, screenY); its window
    // coordinates are derived when the event is taken, so a drag that moves the window between
    // posting and delivery sees the pointer where a real desktop would report it.
    void PostMouseAtScreen(const Event& event);
    std::size_t PendingEvents() { return Queue().Size(); }
    void SetIdleHook(std::function<bool()> hook) { m_idleHook = std::move(hook); }
    void AdvanceTime(Clock::duration elapsed) { m_now += elapsed; }
    // Activates the window as a user would by clicking its frame or switching to it.
    void ActivateWindow(WindowId id);

    // The live windows in creation order.
    const std::vector<HeadlessWindow*>& Windows() const { return m_windows; }
    HeadlessWindow* FindWindow(WindowId id) const;
    WindowId ActiveWindow() const { return m_active; }
    WindowId CaptureWindow() const { return m_capture; }
    // The owner handle of every MinimizeApplication call, in order.
    const std::vector<NativeHandle>& MinimizeRequests() const { return m_minimizeRequests; }

protected:
    // Moves the events other threads posted into the queue.
    void ReadInput() override;
    // Runs the idle hook; throws when it leaves nothing to take before the deadline.
    void AwaitInput(Clock::time_point deadline) override;
    // Drops input to a disabled window and places mouse events on the screen and in the window.
    bool Deliver(Event& event, unsigned tag) override;

private:
    friend class HeadlessWindow;

    // The tag of events whose screen coordinates are authoritative.
    static constexpr unsigned kAtScreen = 1;

    void Enqueue(WindowId window, Event::Type type);
    void Activate(WindowId id);
    void WindowShown(HeadlessWindow& window);
    void WindowHidden(HeadlessWindow& window);
    void WindowDestroyed(HeadlessWindow& window);

    double m_scale = 1.0;
    TRect m_workArea;
    TRect m_screenArea;
    TPoint m_cursorPos;
    std::optional<std::chrono::milliseconds> m_caretBlinkTime = kDefaultCaretBlinkTime;
    Clock::time_point m_now{};
    std::mutex m_inboxMutex;
    std::vector<Event> m_inbox;
    std::function<bool()> m_idleHook;
    std::vector<HeadlessWindow*> m_windows;
    std::vector<WindowId> m_activationOrder;  // most recently activated last
    WindowId m_nextId = 1;
    WindowId m_active = 0;
    WindowId m_capture = 0;
    std::vector<NativeHandle> m_minimizeRequests;
    bool m_capsLock = false;
    std::optional<std::string> m_selections[2] = {std::string(), std::string()};
    std::size_t m_lastSelectionRead = 0;
    std::unique_ptr<AccessibilityBridge> m_accessibility;
};

}
