#pragma once
#include <X11/Xlib.h>

namespace platform {

// Xlib's default error handler, and SDL's, end the process on any X error, and the process is
// the host's. Errors on the plug-in's own X connection are the asynchronous kind a window that
// has just gone away causes (a message sent to it, say), so they are ignored; errors on any other
// connection, the host's own, still go to the handler installed before. Idempotent.
void GuardX11Errors(Display* ours);

}
