#pragma once
#include <X11/Xlib.h>

namespace platform {

// The scale of the display: PE_SCALE when set, else Xft.dpi from the root window's
// RESOURCE_MANAGER (what desktop settings and `xrdb` publish, and what other toolkits read),
// else 1.
double ReadScreenScale(Display* display);

}
