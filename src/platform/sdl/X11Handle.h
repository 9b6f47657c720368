#pragma once
#include <optional>

#include <X11/Xlib.h>

struct SDL_Window;

namespace platform {

// The X11 connection and window behind an SDL window.
struct X11Handle {
    Display* display;
    ::Window window;
};

// Nothing when the window is not on X11.
std::optional<X11Handle> X11HandleOf(SDL_Window* window);

}
