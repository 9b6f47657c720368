/*
 * Asks SDL for a window's window-manager info and returns the X11 display and window only when SDL
 * reports the X11 subsystem.
 */
#include "platform/sdl/X11Handle.h"

#include <SDL_syswm.h>

namespace platform {

std::optional<X11Handle> X11HandleOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version field, so it must be filled in first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return X11Handle{info.info.x11.display, info.info.x11.window};
}

}
