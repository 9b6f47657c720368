#pragma once
#include "graphics/Types.h"

#include <X11/Xlib.h>

#include <map>
#include <optional>
#include <string>

namespace platform {

// The desktop's input method (ibus, fcitx, … through XIM), opened only when a field that takes
// composed text first gets the focus: opening it costs a parse of the locale's Compose table.
// The preedit is drawn by the input method over the spot given, the caret.
class X11InputMethod {
public:
    explicit X11InputMethod(Display* display) : m_display(display) {}
    ~X11InputMethod();
    X11InputMethod(const X11InputMethod&) = delete;
    X11InputMethod& operator=(const X11InputMethod&) = delete;

    // Gives the window's input context the focus, its preedit at the caret (window coordinates).
    // False when no input method can be opened: keys then type as without one.
    bool Start(::Window window, const TRect& caret);
    void Stop(::Window window);
    // The window is going away: its input context goes first.
    void Forget(::Window window);
    // Offers the event to the input method; true when it took it (a key of a composition).
    bool Filter(XEvent& event);
    // What a key press in a window with a focused context types, as UTF-8; nothing when the
    // window has none.
    std::optional<std::string> Lookup(XKeyEvent& key);

private:
    bool Open();
    XIC ContextOf(::Window window);

    Display* m_display;
    XIM m_im = nullptr;
    XFontSet m_fontSet = nullptr;  // Xlib wants one for a preedit drawn over the spot
    bool m_opened = false;
    XIMStyle m_style = 0;
    std::map<::Window, XIC> m_contexts;
    ::Window m_focused = 0;
};

}
