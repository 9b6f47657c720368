#pragma once
#include "platform/atspi/AtSpiBridge.h"

#include <X11/Xlib.h>

#include <memory>

namespace platform {

// The AT-SPI bridge when assistive technologies listen on this display: the accessibility bus
// launcher publishes the bus on the root window (AT_SPI_BUS). Without that property nothing is
// loaded and no bus is asked; with it, the session tells whether assistive technologies are on.
std::unique_ptr<atspi::AtSpiBridge> StartAccessibility(Display* display);

}
