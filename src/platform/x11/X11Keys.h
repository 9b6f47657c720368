#pragma once
#include "platform/Platform.h"

#include <X11/Xlib.h>

#include <string>

namespace platform {

// The classic virtual key code of a key's unshifted keysym, 0 for keys the toolkit has no code for.
int VirtualKeyOf(KeySym keysym);
// The classic shift bits (ssShift, ssAlt, ssCtrl and the mouse buttons) of an X event's state.
unsigned ShiftOfState(unsigned state);
// The character a keysym types, as UTF-8; empty for keys that type none.
std::string TextOfKeysym(KeySym keysym);

}
