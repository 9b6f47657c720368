/*
 * Backs the platform interface with SDL2 video on X11. Construction starts SDL video once, with
 * its hints, and each SdlWindow registers itself in m_windows by id. Both waiting and polling pass
 * every SDL event through the translator and then Accept, which drops events for unknown or
 * disabled windows. Screen geometry comes from display 0, and system cursors are made on first use
 * and cached per kind until the platform goes.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/NativePlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/X11Handle.h"
#include "text/AnsiString.h"
#include "text/Exception.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

void InitVideoOnce() {
    // Later platforms find video already running and reuse it, since nothing here shuts SDL down.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return;
    // No GPU framebuffer: the X window keeps its id and the process stays small.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The first click on an inactive dialog also acts, as users of the classic desktop expect.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Signals belong to the host process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // On failure, SDL's error text is appended to the thrown message.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw Exception(GBK("无法打开图形显示：") + SDL_GetError());
    // Text input runs only while an edit has the focus.
    SDL_StopTextInput();
}

SDL_SystemCursor SystemCursorOf(CursorKind cursor) {
    switch (cursor) {
    case CursorKind::HandPoint: return SDL_SYSTEM_CURSOR_HAND;
    case CursorKind::Drag: return SDL_SYSTEM_CURSOR_SIZEALL;
    case CursorKind::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

}

SdlPlatform::SdlPlatform() {
    InitVideoOnce();
}

SdlPlatform::~SdlPlatform() {
    // Windows that outlive the platform no longer erase themselves from its map.
    for (auto& [id, window] : m_windows)
        window->m_platform = nullptr;
    for (auto& [kind, cursor] : m_cursors)
        SDL_FreeCursor(cursor);
}

std::unique_ptr<Window> SdlPlatform::NewWindow(WindowKind kind, NativeHandle owner) {
    return std::make_unique<SdlWindow>(*this, kind, owner);
}

// Drains queued events first, then sleeps in SDL until one arrives or the deadline passes. An
// event that translates to nothing or fails Accept sends control back around the loop.
bool SdlPlatform::WaitEventUntil(Event& event, Clock::time_point deadline) {
    SDL_Event sdl;
    for (;;) {
        if (PollEvent(event))
            return true;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return false;
        // Rounded up, so a wait 2.3 ms before the deadline sleeps 3 ms rather than 2 and does not
        // wake early and spin. The cap keeps the value within an int.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        // Cleared so that, after a 0 return, an empty error string means the timeout ran out and a
        // set one means the wait failed.
        SDL_ClearError();
        if (!SDL_WaitEventTimeout(&sdl, int(std::min<long long>(left, 1 << 30)))) {
            if (*SDL_GetError())
                throw Exception(GBK("等待输入失败：") + SDL_GetError());
            continue;
        }
        if (m_translator.Translate(sdl, event) && Accept(event))
            return true;
    }
}

bool SdlPlatform::PollEvent(Event& event) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        if (m_translator.Translate(sdl, event) && Accept(event))
            return true;
    }
    return false;
}

TRect SdlPlatform::WorkArea() {
    SDL_Rect area;
    // Falls back to the whole display when the usable area cannot be read, and throws only when
    // both fail.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0)
        throw Exception(GBK("无法读取屏幕工作区：") + SDL_GetError());
    return Bounds(area.x, area.y, area.w, area.h);
}

TRect SdlPlatform::ScreenArea() {
    SDL_Rect area;
    if (SDL_GetDisplayBounds(0, &area) != 0)
        throw Exception(GBK("无法读取屏幕区域：") + SDL_GetError());
    return Bounds(area.x, area.y, area.w, area.h);
}

TPoint SdlPlatform::CursorPos() {
    TPoint pos;
    // Returns screen coordinates, whichever window has the pointer.
    SDL_GetGlobalMouseState(&pos.X, &pos.Y);
    return pos;
}

void SdlPlatform::MinimizeApplication(NativeHandle owner) {
    for (auto& [id, window] : m_windows) {
        // Without an owner, every visible window of ours is minimised.
        if (!owner) {
            if (window->Visible())
                SDL_MinimizeWindow(window->m_window);
            continue;
        }
        // A request to the window manager through our own connection; the host's window is
        // never touched directly, so a stale handle does no harm.
        if (auto x11 = X11HandleOf(window->m_window)) {
            // Only the first window's connection is used; the loop returns after it even when that
            // window has no X11 handle. XFlush sends the request at once rather than waiting for
            // the next exchange with the server.
            XIconifyWindow(x11->display, ::Window(owner), DefaultScreen(x11->display));
            XFlush(x11->display);
        }
        return;
    }
}

bool SdlPlatform::Accept(const Event& event) {
    auto it = m_windows.find(event.window);
    if (it == m_windows.end())
        return false;
    switch (event.type) {
    case Event::Type::MouseMove:
    case Event::Type::MouseDown:
    case Event::Type::MouseUp:
    case Event::Type::MouseWheel:
    case Event::Type::KeyDown:
    case Event::Type::KeyUp:
    case Event::Type::TextInput:
    case Event::Type::CloseRequest:
        // Input and close requests to a disabled window are dropped, while focus, exposure, and
        // pointer enter and leave still pass.
        if (!it->second->Enabled())
            return false;
        break;
    default:
        break;
    }
    // SDL keeps one cursor for all windows, so entering a window sets its cursor kind again.
    if (event.type == Event::Type::MouseEnter)
        ApplyCursor(it->second->Cursor());
    return true;
}

void SdlPlatform::ApplyCursor(CursorKind cursor) {
    SDL_Cursor*& sdl = m_cursors[cursor];
    // A failed creation leaves a null entry, which the next call tries again. Created cursors are
    // freed in the destructor.
    if (!sdl)
        sdl = SDL_CreateSystemCursor(SystemCursorOf(cursor));
    if (sdl)
        SDL_SetCursor(sdl);
}

}

// The native platform factory returns this SDL implementation.
std::unique_ptr<platform::Platform> platform::NewNativePlatform() {
    return std::make_unique<SdlPlatform>();
}
