/*
 * Runs the in-memory test desktop. Events enter one queue from three places: from the test through
 * PostEvent and PostMouseAtScreen, from other threads through a mutex-guarded inbox that ReadInput
 * drains, and from HeadlessWindow state changes reported through WindowShown, WindowHidden and
 * WindowDestroyed. Deliver filters each event as it is taken, dropping input to disabled windows
 * and placing mouse coordinates in pixels before converting them to units. Activation history is a
 * list with the latest last, so hiding the active window hands activation back to the one before
 * it. Windows and the platform hold raw pointers to each other, and each side clears its link when
 * it goes.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "graphics/DeviceScale.h"
#include "platform/ModalStack.h"
#include "platform/headless/HeadlessWindow.h"
#include "text/Exception.h"

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

// These are the event types whose coordinates Deliver places on the screen and in the window, and
// records as the cursor position.
bool IsMouseEvent(Event::Type type) {
    return type == Event::Type::MouseMove || type == Event::Type::MouseDown ||
           type == Event::Type::MouseUp || type == Event::Type::MouseWheel;
}

}

HeadlessPlatform::HeadlessPlatform(const TRect& workArea, const TRect& screenArea)
    : m_workArea(workArea), m_screenArea(screenArea) {}

// Windows may outlive the platform. Clearing their back pointer makes their later Show, Hide,
// capture and destruction skip the calls into it.
HeadlessPlatform::~HeadlessPlatform() {
    for (HeadlessWindow* window : m_windows)
        window->m_platform = nullptr;
}

TRect HeadlessPlatform::WorkArea() { return DeviceScale::BoundsToUnits(m_workArea, m_scale); }

TRect HeadlessPlatform::ScreenArea() { return DeviceScale::BoundsToUnits(m_screenArea, m_scale); }

TPoint HeadlessPlatform::CursorPos() { return DeviceScale::ToUnits(m_cursorPos, m_scale); }

// Ids start at 1 and only grow, so 0 can mean no window in m_active and m_capture. The caller owns
// the window; the platform keeps only a raw pointer, which the window's destructor removes.
std::unique_ptr<Window> HeadlessPlatform::NewWindow(WindowKind kind, NativeHandle owner) {
    auto window = std::make_unique<HeadlessWindow>(*this, m_nextId++, kind, owner, m_scale);
    m_windows.push_back(window.get());
    return window;
}

void HeadlessPlatform::PostEventFromThread(const Event& event) {
    std::lock_guard lock(m_inboxMutex);
    m_inbox.push_back(event);
}

// Runs on the toolkit's thread. Moving the events into Queue under the lock keeps a concurrent
// PostEventFromThread from adding to the inbox while it is read and cleared.
void HeadlessPlatform::ReadInput() {
    std::lock_guard lock(m_inboxMutex);
    for (Event& event : m_inbox)
        Queue().Post(std::move(event));
    m_inbox.clear();
}

void HeadlessPlatform::AwaitInput(Clock::time_point deadline) {
    // A copy, so a step that replaces the hook does not destroy the one running.
    std::function<bool()> hook = m_idleHook;
    // A hook that returns true lets the wait go on even with an empty queue. A deadline already
    // reached returns without a throw, so a timed wait can expire.
    if ((!hook || !hook()) && Queue().Empty() && m_now < deadline)
        throw Exception("headless: a modal loop waits for input and no test step is left");
}

void HeadlessPlatform::PostEvent(const Event& event) {
    Queue().Post(Event(event));
}

// The kAtScreen tag tells Deliver to keep screenX and screenY and to derive x and y from the
// window's position at delivery.
void HeadlessPlatform::PostMouseAtScreen(const Event& event) {
    Queue().Post(Event(event), kAtScreen);
}

void HeadlessPlatform::SetCapsLock(bool on) {
    // Unchanged state sends nothing, so repeated calls produce no duplicate LockChange events.
    if (on == m_capsLock)
        return;
    m_capsLock = on;
    for (HeadlessWindow* window : m_windows)
        Enqueue(window->Id(), Event::Type::LockChange);
}

SecretText HeadlessPlatform::ReadSelection(Selection selection, std::size_t limit) {
    const std::optional<std::string>& offered = m_selections[int(selection)];
    // An offer of nullopt stands for an owner that never answers: the read yields empty text and
    // records 0 bytes.
    if (!offered) {
        m_lastSelectionRead = 0;
        return {};
    }
    // The limit is in bytes: an offer of "hello" with limit 3 returns "hel" and LastSelectionRead
    // gives 3. A limit past the end takes the whole text.
    const std::string_view taken = std::string_view(*offered).substr(0, limit);
    m_lastSelectionRead = taken.size();
    return SecretText(taken);
}

void HeadlessPlatform::WriteSelection(Selection selection, std::string_view utf8) {
    m_selections[int(selection)] = std::string(utf8);
}

void HeadlessPlatform::OfferSelection(Selection selection, std::optional<std::string> utf8) {
    m_selections[int(selection)] = std::move(utf8);
}

std::optional<std::string> HeadlessPlatform::SelectionText(Selection selection) const {
    return m_selections[int(selection)];
}

HeadlessWindow* HeadlessPlatform::FindWindow(WindowId id) const {
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [id](HeadlessWindow* w) { return w->Id() == id; });
    return it == m_windows.end() ? nullptr : *it;
}

void HeadlessPlatform::Enqueue(WindowId window, Event::Type type) {
    Event event;
    event.type = type;
    event.window = window;
    PostEvent(event);
}

bool HeadlessPlatform::Deliver(Event& event, unsigned tag) {
    HeadlessWindow* window = FindWindow(event.window);
    // Input to a disabled window is dropped, and a press there also activates the window that
    // InputTarget chooses for it.
    if (window && !window->Enabled() && IsInput(event.type)) {
        if (event.type == Event::Type::MouseDown)
            ActivateWindow(window->Id());
        return false;
    }
    if (!IsMouseEvent(event.type))
        return true;
    if (window) {
        const TRect bounds = window->DeviceBounds();
        // Example: device bounds at (100, 50) and a window event at x=10, y=20 give screenX=110,
        // screenY=70. A kAtScreen event at (110, 70) gives back x=10, y=20. With no window, the
        // coordinates stay as posted.
        if (tag == kAtScreen) {
            event.x = event.screenX - bounds.Left;
            event.y = event.screenY - bounds.Top;
        } else {
            event.screenX = bounds.Left + event.x;
            event.screenY = bounds.Top + event.y;
        }
    }
    // The cursor is recorded in pixels before the conversion below, matching CursorPos, which
    // converts it to units on reading.
    m_cursorPos = {event.screenX, event.screenY};
    // The target window's own scale, fixed when it was made, wins over the desktop's current one.
    const double scale = window ? window->Scale() : m_scale;
    event.x = DeviceScale::ToUnits(event.x, scale);
    event.y = DeviceScale::ToUnits(event.y, scale);
    event.screenX = DeviceScale::ToUnits(event.screenX, scale);
    event.screenY = DeviceScale::ToUnits(event.screenY, scale);
    return true;
}

void HeadlessPlatform::ActivateWindow(WindowId id) {
    HeadlessWindow* window = FindWindow(id);
    // Hidden or unknown windows are ignored. Otherwise activation lands on the window InputTarget
    // returns, or on none when it returns null.
    if (!window || !window->Visible())
        return;
    if (HeadlessWindow* target = InputTarget(*window, m_windows))
        Activate(target->Id());
}

void HeadlessPlatform::Activate(WindowId id) {
    // Erasing before pushing keeps each id at most once, with the latest activation last, even
    // when the window is already active.
    std::erase(m_activationOrder, id);
    m_activationOrder.push_back(id);
    if (m_active == id)
        return;
    // The old window gets Deactivate queued before the new one gets Activate, so handlers see the
    // previous window lose activation first.
    if (m_active)
        Enqueue(m_active, Event::Type::Deactivate);
    m_active = id;
    Enqueue(id, Event::Type::Activate);
}

void HeadlessPlatform::WindowShown(HeadlessWindow& window) {
    Enqueue(window.Id(), Event::Type::Expose);
    // Only top-level windows take activation on showing; other kinds are only exposed.
    if (window.Kind() == WindowKind::TopLevel)
        Activate(window.Id());
}

void HeadlessPlatform::WindowHidden(HeadlessWindow& window) {
    const WindowId id = window.Id();
    // A hidden window cannot keep the mouse capture.
    if (m_capture == id)
        m_capture = 0;
    std::erase(m_activationOrder, id);
    if (m_active != id)
        return;
    Enqueue(id, Event::Type::Deactivate);
    m_active = 0;
    // Activation passes to the most recently activated window that is still shown; nothing is
    // activated when none is left.
    if (!m_activationOrder.empty())
        Activate(m_activationOrder.back());
}

void HeadlessPlatform::WindowDestroyed(HeadlessWindow& window) {
    // A visible window is hidden first, so capture and activation move off it before its pointer
    // is erased from m_windows.
    if (window.Visible())
        WindowHidden(window);
    std::erase(m_windows, &window);
}

}
