#pragma once

namespace platform {

// The shift state (ssShift, ssAlt, ssCtrl and the held mouse buttons) as the thread's input
// state has it for the message being handled. Windows' virtual key codes are the classic
// system's own, so keys need no table.
unsigned CurrentShiftState();

}
