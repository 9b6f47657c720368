#pragma once
#include <SDL_keycode.h>

namespace platform {

// The classic virtual key code of an SDL key, 0 for keys the toolkit has no code for.
int VirtualKey(SDL_Keycode key);
// The classic shift bits (ssShift, ssAlt, ssCtrl) of SDL modifier flags.
unsigned ShiftOfModifiers(Uint16 modifiers);

}
