#pragma once
#include "platform/Platform.h"

namespace platform {

// The window system backend of the system the library is built for, connected to the display.
// Throws an Exception when there is no display to connect to.
std::unique_ptr<Platform> NewNativePlatform();

}
