#pragma once
#include <X11/Xlib.h>

namespace platform {

// The atoms of the window manager protocols we speak, interned in one round trip.
struct X11Atoms {
    explicit X11Atoms(Display* display);

    Atom WM_PROTOCOLS, WM_DELETE_WINDOW, COMPOUND_TEXT, UTF8_STRING, _MOTIF_WM_HINTS,
        _NET_WM_NAME, _NET_WM_PID, _NET_WM_WINDOW_TYPE, _NET_WM_WINDOW_TYPE_DIALOG,
        _NET_WM_WINDOW_TYPE_DROPDOWN_MENU, _NET_WM_STATE, _NET_WM_STATE_MODAL,
        _NET_WM_STATE_SKIP_TASKBAR, _NET_ACTIVE_WINDOW, _NET_WORKAREA;
};

}
