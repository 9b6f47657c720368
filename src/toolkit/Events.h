#pragma once
#include "platform/Platform.h"

#include <functional>

class TComponent;

// Input as the controls see it. Shift states and virtual key codes are the platform's
// (ssShift, ssCtrl, ssLeft, ssDouble, ..., VK_RETURN, VK_TAB, ...), re-exported unqualified.
using TShiftState = unsigned;
using WORD = unsigned short;
using platform::ssShift;
using platform::ssAlt;
using platform::ssCtrl;
using platform::ssLeft;
using platform::ssRight;
using platform::ssMiddle;
using platform::ssDouble;
using platform::VK_BACK;
using platform::VK_TAB;
using platform::VK_RETURN;
using platform::VK_SHIFT;
using platform::VK_CONTROL;
using platform::VK_MENU;
using platform::VK_ESCAPE;
using platform::VK_SPACE;
using platform::VK_PRIOR;
using platform::VK_NEXT;
using platform::VK_END;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_UP;
using platform::VK_RIGHT;
using platform::VK_DOWN;
using platform::VK_INSERT;
using platform::VK_DELETE;
using platform::VK_F4;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Events are optional callbacks; the first argument is the component that raises them.
using TNotifyEvent = std::function<void(TComponent* Sender)>;
using TMouseEvent = std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TComponent* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TComponent* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TComponent* Sender, char& Key)>;
using TCanResizeEvent = std::function<void(TComponent* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;
