/*
 * Runs the toolkit's windows over one Xlib connection. ReadInput pulls events from the server and
 * lets the input method filter them. Handle turns the rest into queued platform events through the
 * translator, scales their coordinates to units, and steers input away from disabled windows and
 * from outside a popup. AwaitInput sleeps in poll on the connection and on the accessibility bus.
 * Windows register in m_windows and call back through the friend interface; the input method,
 * selections and cursors are made on first use and released before the connection closes.
 */
#include "platform/x11/X11Platform.h"

#include "graphics/DeviceScale.h"
#include "platform/InputQueue.h"
#include "platform/ModalStack.h"
#include "platform/NativePlatform.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11ErrorGuard.h"
#include "platform/x11/X11InputMethod.h"
#include "platform/x11/X11Keys.h"
#include "platform/x11/X11ScreenScale.h"
#include "platform/x11/X11Selections.h"
#include "platform/x11/X11Window.h"
#include "text/AnsiString.h"
#include "text/Exception.h"
#include "text/SecureWipe.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace platform {

namespace {

unsigned CursorShapeOf(CursorKind cursor) {
    switch (cursor) {
    case CursorKind::HandPoint: return XC_hand2;
    case CursorKind::Drag: return XC_fleur;
    case CursorKind::IBeam: return XC_xterm;
    case CursorKind::Wait: return XC_watch;
    case CursorKind::Default: return XC_left_ptr;
    }
    // Reached only for a value outside the enumeration.
    return XC_left_ptr;
}

Display* OpenDisplay() {
    Display* display = XOpenDisplay(nullptr);
    // The message names the display that was tried, taken from DISPLAY.
    if (!display)
        throw Exception(GBK("无法打开图形显示：") + XDisplayName(nullptr));
    GuardX11Errors(display);
    return display;
}

}

std::unique_ptr<Platform> NewNativePlatform() {
    return std::make_unique<X11Platform>();
}

// Members are built in declaration order, which the list follows. The display comes first, then
// whatever reads from it; the translator takes its atom from m_atoms, built just before it.
X11Platform::X11Platform()
    : m_display(OpenDisplay()),
      m_scale(ReadScreenScale(m_display)),
      m_atoms(m_display),
      m_translator(m_atoms.WM_DELETE_WINDOW),
      m_locks(m_display),
      m_accessibility(StartAccessibility(m_display)) {}

X11Platform::~X11Platform() {
    // The bridge goes first. Windows still held by the host are then cut loose: their platform
    // pointer is nulled, and their presenters give back server resources while the connection is
    // still open.
    m_accessibility.reset();
    for (auto& [handle, window] : m_windows) {
        if (m_inputMethod)
            m_inputMethod->Forget(handle);
        window->m_platform = nullptr;
        window->m_presenter->Disconnect();
    }
    m_inputMethod.reset();
    m_selections.reset();
    for (auto& [kind, cursor] : m_cursors)
        XFreeCursor(m_display, cursor);
    // The connection closes only after our cursors, contexts and selections are freed; the error
    // guard is cleared last.
    XCloseDisplay(m_display);
    GuardX11Errors(nullptr);
}

std::unique_ptr<Window> X11Platform::NewWindow(WindowKind kind, NativeHandle owner) {
    // Serials rise from 1 with each window, and InputTarget sorts by them to order windows oldest
    // first.
    return std::make_unique<X11Window>(*this, kind, owner, ++m_serial);
}

X11Window* X11Platform::Find(::Window window) const {
    auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second;
}

void X11Platform::Forget(X11Window& window) {
    if (m_inputMethod)
        m_inputMethod->Forget(window.m_window);
    m_windows.erase(window.m_window);
    // Events already queued for the window are dropped, so none arrives after it is gone.
    Queue().Drop([&](const Event& e) { return e.window == window.m_window; });
}

void X11Platform::AwaitInput(Clock::time_point deadline) {
    int timeout = -1;
    if (deadline != Clock::time_point::max())
        timeout = int(std::clamp<long long>(
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count(), 0, 1 << 30));
    // Without a bridge the second descriptor is -1, which poll skips, so its revents stays 0.
    pollfd sources[2] = {{ConnectionNumber(m_display), POLLIN, 0},
                         {m_accessibility ? m_accessibility->Descriptor() : -1, POLLIN, 0}};
    // A signal only ends the wait early; the caller then reads as usual.
    if (poll(sources, 2, timeout) < 0 && errno != EINTR)
        throw Exception(GBK("等待输入失败"));
    if (sources[0].revents & (POLLHUP | POLLERR))
        throw Exception(GBK("与图形显示的连接已断开"));
    // Requests of assistive technologies are answered while we wait; when their bus goes,
    // the bridge goes with it.
    if (sources[1].revents && !m_accessibility->Service())
        m_accessibility.reset();
}

AccessibilityBridge* X11Platform::Accessibility() { return m_accessibility.get(); }

void X11Platform::ReadInput() {
    // Windows shown without a frame are mapped before anyone waits for them.
    for (auto& [handle, window] : m_windows)
        window->MapIfPending();
    XFlush(m_display);
    // Reading stops once anything is queued, and events still pending wait for the next call.
    // Events the input method takes never reach Handle.
    while (Queue().Empty() && XPending(m_display)) {
        XEvent xevent;
        XNextEvent(m_display, &xevent);
        if (m_inputMethod && m_inputMethod->Filter(xevent))
            continue;
        Handle(xevent);
    }
}

void X11Platform::Handle(XEvent& xevent) {
    // A lock change is posted to every window, since the state belongs to the keyboard, not to one
    // window.
    if (m_locks.IsChange(xevent)) {
        for (auto& [handle, window] : m_windows) {
            Event change;
            change.type = Event::Type::LockChange;
            change.window = handle;
            Queue().Post(std::move(change));
        }
        return;
    }
    if (m_selections && m_selections->Handle(xevent))
        return;
    // Events for windows not in m_windows end here.
    X11Window* window = Find(xevent.xany.window);
    if (!window)
        return;
    switch (xevent.type) {
    case MapNotify:
        window->Mapped();
        return;
    case UnmapNotify:
        window->m_viewable = false;
        return;
    default:
        break;
    }
    std::vector<Event> events;
    m_translator.Translate(xevent, events);
    // Typed text joins the same batch right after its key event, so it is scaled and filtered
    // along with it.
    if (xevent.type == KeyPress && window->TextInput())
        AddTypedText(*window, xevent.xkey, events);
    for (Event& event : events) {
        event.x = DeviceScale::ToUnits(event.x, m_scale);
        event.y = DeviceScale::ToUnits(event.y, m_scale);
        event.screenX = DeviceScale::ToUnits(event.screenX, m_scale);
        event.screenY = DeviceScale::ToUnits(event.screenY, m_scale);
        // A disabled window loses its input and activation, but a press or an activation brings
        // forward the window that takes its input.
        if (!window->Enabled() && (IsInput(event.type) || event.type == Event::Type::Activate)) {
            if (event.type == Event::Type::MouseDown || event.type == Event::Type::Activate)
                HandOn(*window);
            continue;
        }
        if (window->Kind() == WindowKind::Popup && event.type == Event::Type::MouseDown)
            RetargetOutsidePress(*window, event);
        // Posted events are moved out, so the wipe below reaches the text of the events dropped
        // here.
        Queue().Post(std::move(event));
    }
    // Input refused by a disabled window may be typed text.
    for (Event& event : events)
        SecureWipe(event.text);
}

void X11Platform::AddTypedText(X11Window& window, XKeyEvent& key, std::vector<Event>& events) {
    std::optional<std::string> text;
    // A composed field asks the input method first. Without an answer, and with neither Ctrl nor
    // Alt held, the keysym gives the text, so Ctrl+C types nothing.
    if (window.Composed() && m_inputMethod)
        text = m_inputMethod->Lookup(key);
    if (!text && !(key.state & (ControlMask | Mod1Mask))) {
        KeySym keysym = NoSymbol;
        char typedBytes[8];
        // Only the keysym, with Shift and Lock applied, is wanted here; the bytes written beside
        // it are wiped at once.
        XLookupString(&key, typedBytes, sizeof typedBytes, &keysym, nullptr);
        WipeUnits(typedBytes, sizeof typedBytes);
        text = TextOfKeysym(keysym);
    }
    // An empty answer, such as a key taken mid-composition, adds no event.
    if (!text || text->empty())
        return;
    Event typed;
    typed.type = Event::Type::TextInput;
    typed.window = window.m_window;
    typed.text.swap(*text);
    events.push_back(std::move(typed));
}

void X11Platform::RetargetOutsidePress(X11Window& popup, Event& event) {
    // The popup's grab reports presses anywhere; one outside it belongs to the window under the
    // pointer: another of ours, or none.
    if (TRect{0, 0, popup.Bounds().Width(), popup.Bounds().Height()}.Contains({event.x, event.y}))
        return;
    const TPoint at{event.screenX, event.screenY};
    event.window = 0;
    // Windows are tested in screen units: a press at screen (300, 200) over a window at (100, 50)
    // becomes (200, 150) there. Where windows overlap, the last match in handle order wins; when
    // nothing matches, the window stays 0.
    for (auto& [handle, other] : m_windows) {
        if (other != &popup && other->Visible() && other->Bounds().Contains(at)) {
            event.window = handle;
            event.x = at.X - other->Bounds().Left;
            event.y = at.Y - other->Bounds().Top;
        }
    }
}

X11Window* X11Platform::InputTarget(X11Window& window) const {
    std::vector<X11Window*> oldestFirst;
    for (auto& [handle, w] : m_windows)
        oldestFirst.push_back(w);
    // platform::InputTarget applies the modal-stack rule to every window ordered by creation.
    std::sort(oldestFirst.begin(), oldestFirst.end(),
              [](const X11Window* a, const X11Window* b) { return a->Serial() < b->Serial(); });
    return platform::InputTarget(window, oldestFirst);
}

void X11Platform::HandOn(X11Window& disabled) {
    if (X11Window* target = InputTarget(disabled))
        target->Activate();
}

void X11Platform::RequestActivation(::Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = m_atoms._NET_ACTIVE_WINDOW;
    message.xclient.format = 32;
    message.xclient.data.l[0] = 1;  // from an application
    message.xclient.data.l[1] = CurrentTime;
    // A message to the root reaches the window manager only when sent with these masks.
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
}

void X11Platform::RestorePopupGrab() {
    for (auto& [handle, window] : m_windows)
        if (window->Kind() == WindowKind::Popup && window->m_viewable && window->Visible())
            window->GrabPointer();
}

void X11Platform::WindowHidden(X11Window& window) {
    // Only queued input for the hidden window is dropped; its other events stay.
    Queue().Drop([&](const Event& e) { return e.window == window.m_window && IsInput(e.type); });
    // The focus goes back to the window below in the modal stack, as the window manager would do
    // for its own transients; without one nobody else would.
    if (window.Kind() != WindowKind::TopLevel)
        return;
    // Only a visible owner gets the focus back, through its own input target, so a modal window
    // above it takes the focus instead.
    if (X11Window* owner = Find(::Window(window.Owner())))
        if (owner->Visible())
            if (X11Window* target = InputTarget(*owner))
                target->Activate();
}

void X11Platform::StartTextInput(X11Window& window, const TRect& caret, bool composed) {
    // A field without composition only stops the input method and never creates it.
    if (!composed) {
        if (m_inputMethod)
            m_inputMethod->Stop(window.m_window);
        return;
    }
    // The object is made for the first composed field; Start opens the XIM itself, given the caret
    // in pixels.
    if (!m_inputMethod)
        m_inputMethod = std::make_unique<X11InputMethod>(m_display);
    m_inputMethod->Start(window.m_window, DeviceScale::EdgesToPixels(caret, m_scale));
}

void X11Platform::StopTextInput(X11Window& window) {
    if (m_inputMethod)
        m_inputMethod->Stop(window.m_window);
}

::Cursor X11Platform::CursorOf(CursorKind cursor) {
    ::Cursor& made = m_cursors[cursor];
    // operator[] adds a zero entry for a new kind, so each cursor is created once; all are freed
    // in the destructor.
    if (!made)
        made = XCreateFontCursor(m_display, CursorShapeOf(cursor));
    return made;
}

X11Selections& X11Platform::Selections() {
    if (!m_selections)
        m_selections = std::make_unique<X11Selections>(m_display, m_atoms);
    return *m_selections;
}

SecretText X11Platform::ReadSelection(Selection selection, std::size_t limit) {
    return Selections().Read(selection, limit);
}

void X11Platform::WriteSelection(Selection selection, std::string_view utf8) {
    Selections().Write(selection, utf8);
}

TRect X11Platform::ScreenPixels() {
    const int screen = DefaultScreen(m_display);
    return {0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
}

TRect X11Platform::ScreenArea() { return DeviceScale::BoundsToUnits(ScreenPixels(), m_scale); }

TRect X11Platform::WorkArea() {
    const TRect screen = ScreenPixels();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    TRect area = screen;
    // The property holds four cardinals per desktop. Asking for four reads the first desktop's x,
    // y, width and height, which Xlib hands back as longs for format 32.
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), m_atoms._NET_WORKAREA, 0, 4, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count >= 4) {
        const long* values = reinterpret_cast<const long*>(data);
        const TRect published = ::Bounds(int(values[0]), int(values[1]), int(values[2]), int(values[3]));
        // An empty area is ignored; any other is clipped to the screen, so 0,27,1920,1053 on a
        // 1920×1080 screen stays whole.
        if (!published.IsEmpty())
            area = published.Intersect(screen);
    }
    if (data)
        XFree(data);
    return DeviceScale::BoundsToUnits(area, m_scale);
}

TPoint X11Platform::CursorPos() {
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return DeviceScale::ToUnits(TPoint{rootX, rootY}, m_scale);
}

void X11Platform::MinimizeApplication(NativeHandle owner) {
    const int screen = DefaultScreen(m_display);
    if (owner) {
        // A request to the window manager; the host's window is never touched directly, so a
        // stale handle does no harm.
        XIconifyWindow(m_display, ::Window(owner), screen);
    } else {
        // Without an owner, only our visible top-level windows are iconified.
        for (auto& [handle, window] : m_windows)
            if (window->Visible() && window->Kind() == WindowKind::TopLevel)
                XIconifyWindow(m_display, handle, screen);
    }
    // Flushed so the requests go out now rather than at the next read.
    XFlush(m_display);
}

}
