/*
 * Converts SDL events into platform events, returning false for those the toolkit drops. Translate
 * clears the event and fills it by kind; for pointer events it hands the window and position to
 * SetPointer, which adds screen coordinates and shift bits. m_buttons, updated by motion and
 * button events, is carried into the shift of every later mouse and key event.
 */
#include "platform/sdl/SdlEventTranslator.h"

#include "platform/sdl/SdlKeys.h"

#include <SDL_events.h>
#include <SDL_mouse.h>

namespace platform {

namespace {

// Other buttons, such as the side ones, map to None, and Translate drops their events.
MouseButton ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
    }
}

unsigned ShiftOfButton(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return ssLeft;
    case MouseButton::Right: return ssRight;
    case MouseButton::Middle: return ssMiddle;
    default: return 0;
    }
}

// Motion events carry SDL's full button state, so each one rebuilds m_buttons from it rather than
// adjusting it.
unsigned ShiftOfButtonMask(Uint32 mask) {
    unsigned shift = 0;
    if (mask & SDL_BUTTON_LMASK)
        shift |= ssLeft;
    if (mask & SDL_BUTTON_RMASK)
        shift |= ssRight;
    if (mask & SDL_BUTTON_MMASK)
        shift |= ssMiddle;
    return shift;
}

}

bool SdlEventTranslator::Translate(const SDL_Event& sdl, Event& event) {
    // Reset first, so no field of the previously translated event leaks into this one.
    event = Event{};
    switch (sdl.type) {
    case SDL_MOUSEMOTION:
        m_buttons = ShiftOfButtonMask(sdl.motion.state);
        event.type = Event::Type::MouseMove;
        SetPointer(event, sdl.motion.windowID, sdl.motion.x, sdl.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
        event.type = down ? Event::Type::MouseDown : Event::Type::MouseUp;
        event.button = ButtonOf(sdl.button.button);
        if (event.button == MouseButton::None)
            return false;
        // m_buttons is updated before SetPointer reads it: a press already includes its button in
        // the shift, and a release no longer does.
        if (down)
            m_buttons |= ShiftOfButton(event.button);
        else
            m_buttons &= ~ShiftOfButton(event.button);
        SetPointer(event, sdl.button.windowID, sdl.button.x, sdl.button.y);
        // Every second press of a run is a double click; the third starts over.
        if (down && sdl.button.clicks % 2 == 0) {
            // With SDL's click counts 1, 2, 3 and 4, this marks the second and fourth presses.
            event.clicks = 2;
            event.shift |= ssDouble;
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        event.type = Event::Type::MouseWheel;
        // A flipped wheel reports inverted values, so negating it gives the same direction under
        // both settings. A purely horizontal scroll leaves y at 0 and is dropped.
        event.wheelDelta = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        if (event.wheelDelta == 0)
            return false;
        SetPointer(event, sdl.wheel.windowID, sdl.wheel.mouseX, sdl.wheel.mouseY);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.type = sdl.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp;
        event.window = sdl.key.windowID;
        event.key = VirtualKey(sdl.key.keysym.sym);
        // Held mouse buttons join the keyboard modifiers, so a key pressed during a drag carries
        // ssLeft and the like.
        event.shift = ShiftOfModifiers(sdl.key.keysym.mod) | m_buttons;
        // Keys that VirtualKey has no code for come back as 0 and are dropped.
        return event.key != 0;
    case SDL_TEXTINPUT:
        event.type = Event::Type::TextInput;
        event.window = sdl.text.windowID;
        event.text = sdl.text.text;
        // Empty text is dropped.
        return !event.text.empty();
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(sdl.window, event);
    default:
        return false;
    }
}

// Sets the window first. Any window event outside the six listed, such as a move or resize,
// returns false.
bool SdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& sdl, Event& event) const {
    event.window = sdl.windowID;
    switch (sdl.event) {
    case SDL_WINDOWEVENT_ENTER: event.type = Event::Type::MouseEnter; break;
    case SDL_WINDOWEVENT_LEAVE: event.type = Event::Type::MouseLeave; break;
    case SDL_WINDOWEVENT_CLOSE: event.type = Event::Type::CloseRequest; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: event.type = Event::Type::Activate; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: event.type = Event::Type::Deactivate; break;
    case SDL_WINDOWEVENT_EXPOSED: event.type = Event::Type::Expose; break;
    default: return false;
    }
    return true;
}

// x and y stay in the window coordinates SDL delivered. The shift is OR-ed in, so bits set earlier
// survive.
void SdlEventTranslator::SetPointer(Event& event, std::uint32_t window, int x, int y) const {
    event.window = window;
    event.x = x;
    event.y = y;
    // The pointer as the server has it now, not where the window was when the event was queued:
    // a window that follows the pointer (our own title-bar move) would otherwise jitter.
    SDL_GetGlobalMouseState(&event.screenX, &event.screenY);
    event.shift |= ShiftOfModifiers(SDL_GetModState()) | m_buttons;
}

}
