/*
 * Installs one process-wide Xlib error handler. It drops errors raised on the recorded connection
 * and passes every other error on to the handler that was installed before it.
 */
#include "platform/sdl/X11ErrorGuard.h"

namespace platform {

namespace {

Display* s_ours = nullptr;
XErrorHandler s_previous = nullptr;

// Xlib ignores this return value; 0 simply ends the handling of the error.
int HandleError(Display* display, XErrorEvent* error) {
    if (display == s_ours)
        return 0;
    return s_previous ? s_previous(display, error) : 0;
}

}

void GuardX11Errors(Display* ours) {
    if (s_ours == ours)
        return;
    s_ours = ours;
    XErrorHandler current = XSetErrorHandler(HandleError);
    // A later call with another display would otherwise get back HandleError itself and store it,
    // and then forwarding would call itself forever.
    if (current != HandleError)
        s_previous = current;
}

}
