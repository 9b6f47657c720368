#pragma once
#include <X11/Xlib.h>

namespace platform {

// Xlib's default error handler, and SDL's, end the process on any X error, and the process is
// the host's. Errors about the plug-in's own windows are the asynchronous kind a window that has
// just gone away causes (a message sent to it over SDL's second connection, say), so they are
// ignored: errors on our connection, and errors on any connection that name a resource of ours.
// Every other error, the host's own, still goes to the handler installed before. Idempotent.
void GuardX11Errors(Display* ours);

}
