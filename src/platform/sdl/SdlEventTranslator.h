#pragma once
#include "platform/Platform.h"

#include <cstdint>

union SDL_Event;
struct SDL_WindowEvent;

namespace platform {

// Turns SDL events into platform events. It follows which mouse buttons are held, so that the
// shift state of every mouse and key event names them as the classic toolkit does.
class SdlEventTranslator {
public:
    // False for events the toolkit has no use for.
    bool Translate(const SDL_Event& sdl, Event& event);

private:
    bool TranslateWindowEvent(const SDL_WindowEvent& sdl, Event& event) const;
    void SetPointer(Event& event, std::uint32_t window, int x, int y) const;

    unsigned m_buttons = 0;  // ssLeft, ssRight, ssMiddle of the buttons held
};

}
