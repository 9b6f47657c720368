/*
 * Reads the Caps Lock state and recognizes the server's notices of its change. The constructor
 * picks the path. With XKB it records the event base and asks for StateNotify only when locked
 * modifiers change. Without XKB, m_eventBase stays -1, CapsLockOn falls back to the pointer
 * query's modifier mask, and IsChange is always false.
 */
#include "platform/x11/X11KeyboardLocks.h"

#include <X11/XKBlib.h>

namespace platform {

X11KeyboardLocks::X11KeyboardLocks(Display* display) : m_display(display) {
    int opcode = 0, eventBase = 0, errorBase = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(m_display, &opcode, &eventBase, &errorBase, &major, &minor))
        return;
    m_eventBase = eventBase;
    XkbSelectEventDetails(m_display, XkbUseCoreKbd, XkbStateNotify, XkbModifierLockMask, XkbModifierLockMask);
}

bool X11KeyboardLocks::CapsLockOn() const {
    if (m_eventBase >= 0) {
        XkbStateRec state{};
        if (XkbGetState(m_display, XkbUseCoreKbd, &state) == Success)
            return (state.locked_mods & LockMask) != 0;
    }
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return (mask & LockMask) != 0;
}

bool X11KeyboardLocks::IsChange(const XEvent& event) const {
    if (m_eventBase < 0 || event.type != m_eventBase)
        return false;
    const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
    // All XKB events share the one core type at the event base and are told apart by xkb_type.
    return xkb.any.xkb_type == XkbStateNotify && (xkb.state.changed & XkbModifierLockMask);
}

}
