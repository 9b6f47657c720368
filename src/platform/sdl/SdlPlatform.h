#pragma once
#include "platform/Platform.h"
#include "platform/sdl/SdlEventTranslator.h"

#include <map>

struct SDL_Cursor;

namespace platform {

class SdlWindow;

// Real windows on X11 through SDL2. SDL is initialised once, by the first SdlPlatform, and never
// shut down: the host process may call us again after any of our objects are gone.
class SdlPlatform : public Platform {
public:
    // Throws an Exception when no display can be opened.
    SdlPlatform();
    ~SdlPlatform() override;

    std::unique_ptr<Window> NewWindow(WindowKind kind, NativeHandle owner) override;
    bool WaitEventUntil(Event& event, Clock::time_point deadline) override;
    bool PollEvent(Event& event) override;
    TRect WorkArea() override;
    TRect ScreenArea() override;
    TPoint CursorPos() override;
    // Asks the window manager to iconify the host's window, through the connection of one of
    // our windows (nothing happens while we have none); without an owner, our own windows.
    void MinimizeApplication(NativeHandle owner) override;

private:
    friend class SdlWindow;

    // Whether the event belongs to one of our windows; applies the window's cursor on entry.
    bool Accept(const Event& event);
    void ApplyCursor(CursorKind cursor);

    SdlEventTranslator m_translator;
    std::map<WindowId, SdlWindow*> m_windows;
    std::map<CursorKind, SDL_Cursor*> m_cursors;
};

}
