/*
 * Builds the shift state from GetKeyState for Shift, Alt, Ctrl and the three mouse buttons. A
 * negative result, meaning the high bit is set, means the key is held down.
 */
#include "platform/win32/Win32Keys.h"

#include "platform/Platform.h"

#include <windows.h>

namespace platform {

unsigned CurrentShiftState() {
    struct Bit {
        int key;
        unsigned shift;
    };
    static constexpr Bit kBits[] = {{VK_SHIFT, ssShift}, {VK_MENU, ssAlt},      {VK_CONTROL, ssCtrl},
                                    {VK_LBUTTON, ssLeft}, {VK_RBUTTON, ssRight}, {VK_MBUTTON, ssMiddle}};
    unsigned shift = 0;
    for (const Bit& bit : kBits)
        if (GetKeyState(bit.key) < 0)
            shift |= bit.shift;
    return shift;
}

}
