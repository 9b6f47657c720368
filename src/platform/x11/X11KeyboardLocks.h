#pragma once
#include <X11/Xlib.h>

namespace platform {

// The keyboard's lock state through XKB: asked when wanted, and changes reported by the server
// (XkbStateNotify for the locked modifiers). Without XKB the core pointer query gives the state
// and changes go unreported.
class X11KeyboardLocks {
public:
    explicit X11KeyboardLocks(Display* display);

    bool CapsLockOn() const;
    // Whether the event is the server's report that a lock went on or off.
    bool IsChange(const XEvent& event) const;

private:
    Display* m_display;
    int m_eventBase = -1;
};

}
