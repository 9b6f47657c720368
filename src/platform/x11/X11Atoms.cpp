/*
 * The constructor interns all the names in one XInternAtoms round trip and copies each result into
 * its field. names[i] must match fields[i]; the static_assert checks only that the two counts
 * agree, not their order.
 */
#include "platform/x11/X11Atoms.h"

namespace platform {

X11Atoms::X11Atoms(Display* display) {
    const char* names[] = {
        "WM_PROTOCOLS", "WM_DELETE_WINDOW", "COMPOUND_TEXT", "UTF8_STRING", "_MOTIF_WM_HINTS",
        "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG",
        "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_STATE", "_NET_WM_STATE_MODAL",
        "_NET_WM_STATE_SKIP_TASKBAR", "_NET_ACTIVE_WINDOW", "_NET_WORKAREA"};
    Atom* fields[] = {
        &WM_PROTOCOLS, &WM_DELETE_WINDOW, &COMPOUND_TEXT, &UTF8_STRING, &_MOTIF_WM_HINTS,
        &_NET_WM_NAME, &_NET_WM_PID, &_NET_WM_WINDOW_TYPE, &_NET_WM_WINDOW_TYPE_DIALOG,
        &_NET_WM_WINDOW_TYPE_DROPDOWN_MENU, &_NET_WM_STATE, &_NET_WM_STATE_MODAL,
        &_NET_WM_STATE_SKIP_TASKBAR, &_NET_ACTIVE_WINDOW, &_NET_WORKAREA};
    static_assert(sizeof names / sizeof *names == sizeof fields / sizeof *fields);
    constexpr int count = sizeof names / sizeof *names;
    Atom atoms[count];
    // only_if_exists is False, so missing atoms are created and every field gets a real atom.
    XInternAtoms(display, const_cast<char**>(names), count, False, atoms);
    for (int i = 0; i < count; ++i)
        *fields[i] = atoms[i];
}

}
