#pragma once
#include "platform/Platform.h"

#include <X11/Xlib.h>

#include <vector>

namespace platform {

// Turns X events into platform events: mouse buttons with double clicks (the second press of the
// same button within 500 ms and 4 pixels, as the classic system counts them), the wheel, keys with
// their virtual key codes, and the focus, crossing and close messages of a window.
class X11EventTranslator {
public:
    explicit X11EventTranslator(Atom deleteWindow) : m_deleteWindow(deleteWindow) {}
    // Appends what the X event means to `out` (a key press may mean a key and its text; the
    // text is left to the caller, who knows whether text input runs).
    void Translate(const XEvent& xevent, std::vector<Event>& out);

private:
    void Button(const XButtonEvent& xbutton, std::vector<Event>& out);

    Atom m_deleteWindow;
    // The last press, for double clicks.
    ::Window m_lastWindow = 0;
    unsigned m_lastButton = 0;
    Time m_lastTime = 0;
    int m_lastX = 0, m_lastY = 0;
    bool m_lastWasDouble = false;
};

}
