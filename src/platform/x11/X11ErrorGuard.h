#pragma once
#include <X11/Xlib.h>

namespace platform {

// Xlib's default error handler ends the process on any X error, and the process is the host's.
// Errors about the plug-in's own resources are the asynchronous kind a window that has just gone
// away causes, so they are ignored: errors on our connection, and errors on any connection that
// name a resource of ours. Every other error, the host's own, still goes to the handler installed
// before. Installing again for the same connection changes nothing; nullptr forgets it.
void GuardX11Errors(Display* ours);

// The code of the last error on our connection since the previous call (Success when none).
// Call XSync first to collect the errors of the requests sent so far.
int TakeOwnX11Error();

}
