/*
 * Translate turns one XEvent into zero or more Events appended to `out`, carrying the X window and
 * the coordinates unchanged. Button events go through Button, which keeps the window, button, time
 * and root position of the last press to detect double clicks. A client message becomes a close
 * request only when its first datum equals m_deleteWindow.
 */
#include "platform/x11/X11EventTranslator.h"

#include "platform/x11/X11Keys.h"

#include <cstdlib>

namespace platform {

namespace {

// MouseButton::None, which Xlib's None macro hides from this file.
constexpr MouseButton kNoButton{};
// X times are in milliseconds, and the distance is in root-window pixels on each axis.
constexpr Time kDoubleClickTime = 500;
constexpr int kDoubleClickDistance = 4;

MouseButton ButtonOf(unsigned button) {
    switch (button) {
    case Button1: return MouseButton::Left;
    case Button2: return MouseButton::Middle;
    case Button3: return MouseButton::Right;
    // Buttons other than 1 to 3 (and the wheel, handled in Button) give no button, and their
    // events are dropped.
    default: return kNoButton;
    }
}

unsigned ShiftOfButton(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return ssLeft;
    case MouseButton::Right: return ssRight;
    case MouseButton::Middle: return ssMiddle;
    default: return 0;
    }
}

// Focus changes that concern the window itself, not the pointer's or a child's.
bool IsOwnFocusChange(const XFocusChangeEvent& focus) {
    // Excludes focus moves caused by grabs and ungrabs, and moves that concern only the pointer or
    // a child window.
    return (focus.mode == NotifyNormal || focus.mode == NotifyWhileGrabbed) && focus.detail != NotifyPointer &&
           focus.detail != NotifyInferior;
}

Event At(Event::Type type, ::Window window, int x, int y, int rootX, int rootY, unsigned state) {
    Event event;
    event.type = type;
    event.window = window;
    event.x = x;
    event.y = y;
    event.screenX = rootX;
    event.screenY = rootY;
    event.shift = ShiftOfState(state);
    return event;
}

}

void X11EventTranslator::Translate(const XEvent& xevent, std::vector<Event>& out) {
    switch (xevent.type) {
    case ButtonPress:
    case ButtonRelease:
        Button(xevent.xbutton, out);
        break;
    case MotionNotify: {
        const XMotionEvent& m = xevent.xmotion;
        out.push_back(At(Event::Type::MouseMove, m.window, m.x, m.y, m.x_root, m.y_root, m.state));
        break;
    }
    case EnterNotify:
    case LeaveNotify: {
        const XCrossingEvent& c = xevent.xcrossing;
        // Crossings caused by grabs, or into and out of a child window, give no enter or leave.
        if (c.mode != NotifyNormal || c.detail == NotifyInferior)
            break;
        out.push_back(At(xevent.type == EnterNotify ? Event::Type::MouseEnter : Event::Type::MouseLeave, c.window,
                         c.x, c.y, c.x_root, c.y_root, c.state));
        break;
    }
    case KeyPress:
    case KeyRelease: {
        // Copied because XLookupKeysym takes a non-const pointer. Index 0 is the unshifted keysym,
        // so Shift+a gives the same key as a; keys that map to no virtual key (0) are dropped.
        XKeyEvent key = xevent.xkey;
        Event event;
        event.type = xevent.type == KeyPress ? Event::Type::KeyDown : Event::Type::KeyUp;
        event.window = key.window;
        event.key = VirtualKeyOf(XLookupKeysym(&key, 0));
        event.shift = ShiftOfState(key.state);
        if (event.key)
            out.push_back(event);
        break;
    }
    case FocusIn:
    case FocusOut:
        if (IsOwnFocusChange(xevent.xfocus)) {
            Event event;
            event.type = xevent.type == FocusIn ? Event::Type::Activate : Event::Type::Deactivate;
            event.window = xevent.xfocus.window;
            out.push_back(event);
        }
        break;
    case ClientMessage:
        // Only the window manager's WM_DELETE_WINDOW message becomes a close request; other client
        // messages are ignored.
        if (xevent.xclient.format == 32 && Atom(xevent.xclient.data.l[0]) == m_deleteWindow) {
            Event event;
            event.type = Event::Type::CloseRequest;
            event.window = xevent.xclient.window;
            out.push_back(event);
        }
        break;
    default:
        break;
    }
}

void X11EventTranslator::Button(const XButtonEvent& b, std::vector<Event>& out) {
    const bool press = b.type == ButtonPress;
    // Button 4 is one step up (+1) and button 5 one step down (−1); their releases give nothing.
    if (b.button == Button4 || b.button == Button5) {
        if (press) {
            Event wheel = At(Event::Type::MouseWheel, b.window, b.x, b.y, b.x_root, b.y_root, b.state);
            wheel.wheelDelta = b.button == Button4 ? 1 : -1;
            out.push_back(wheel);
        }
        return;
    }
    const MouseButton button = ButtonOf(b.button);
    if (button == kNoButton)
        return;
    Event event = At(press ? Event::Type::MouseDown : Event::Type::MouseUp, b.window, b.x, b.y, b.x_root,
                     b.y_root, b.state);
    event.button = button;
    // The state is the one before the event: the button is held after a press, not after a release.
    if (press)
        event.shift |= ShiftOfButton(button);
    else
        event.shift &= ~ShiftOfButton(button);
    if (press) {
        // The second press of a run is a double click; the third starts over.
        const bool twice = !m_lastWasDouble && b.window == m_lastWindow && b.button == m_lastButton &&
                           b.time - m_lastTime <= kDoubleClickTime &&
                           std::abs(b.x_root - m_lastX) <= kDoubleClickDistance &&
                           std::abs(b.y_root - m_lastY) <= kDoubleClickDistance;
        if (twice) {
            event.clicks = 2;
            event.shift |= ssDouble;
        }
        // Updated on every press, so the next press is compared with this one.
        m_lastWasDouble = twice;
        m_lastWindow = b.window;
        m_lastButton = b.button;
        m_lastTime = b.time;
        m_lastX = b.x_root;
        m_lastY = b.y_root;
    }
    out.push_back(event);
}

}
