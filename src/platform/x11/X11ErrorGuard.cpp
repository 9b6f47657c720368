#include "platform/x11/X11ErrorGuard.h"

namespace platform {

namespace {

Display* s_ours = nullptr;
XErrorHandler s_previous = nullptr;
int s_lastError = Success;

// X resource ids carry the id range of the connection that made them. Xlib keeps the range's
// base and mask in the first two of its display's private ids (resource_base, resource_mask
// in Xlib's own source), a layout that is part of its binary interface.
bool IsOurResource(XID resource) {
    if (!s_ours)
        return false;
    auto ours = reinterpret_cast<_XPrivDisplay>(s_ours);
    return (resource & ~ours->private4) == ours->private3;
}

int HandleError(Display* display, XErrorEvent* error) {
    if (display == s_ours) {
        s_lastError = error->error_code;
        return 0;
    }
    if (IsOurResource(error->resourceid))
        return 0;
    return s_previous ? s_previous(display, error) : 0;
}

}

void GuardX11Errors(Display* ours) {
    s_ours = ours;
    s_lastError = Success;
    XErrorHandler current = XSetErrorHandler(HandleError);
    if (current != HandleError)
        s_previous = current;
}

int TakeOwnX11Error() {
    const int error = s_lastError;
    s_lastError = Success;
    return error;
}

}
