#include "platform/sdl/SdlWindow.h"

#include "graphics/TBitmap.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/x11/X11ErrorGuard.h"
#include "platform/sdl/X11Handle.h"
#include "text/AnsiString.h"
#include "text/Exception.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

Uint32 FlagsOf(WindowKind kind) {
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (kind == WindowKind::Popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

}

SdlWindow::SdlWindow(SdlPlatform& platform, WindowKind kind, NativeHandle owner)
    : m_platform(&platform), m_kind(kind) {
    m_window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                FlagsOf(kind));
    if (!m_window)
        throw Exception(GBK("无法创建窗口：") + SDL_GetError());
    m_id = SDL_GetWindowID(m_window);
    // Only the transient-for link, so the window manager keeps us above the host; modality is
    // the toolkit's own. Set on our window alone: SDL would adopt the host's window for it, then
    // define its cursors on that window and kill the process with an X error once the host's
    // window is gone. A stale handle costs nothing here.
    if (auto x11 = X11HandleOf(m_window)) {
        GuardX11Errors(x11->display);
        if (owner) {
            XSetTransientForHint(x11->display, x11->window, ::Window(owner));
            XFlush(x11->display);
        }
    }
    platform.m_windows[m_id] = this;
}

SdlWindow::~SdlWindow() {
    if (m_platform)
        m_platform->m_windows.erase(m_id);
    SDL_DestroyWindow(m_window);
}

NativeHandle SdlWindow::Handle() const {
    auto x11 = X11HandleOf(m_window);
    return x11 ? x11->window : 0;
}

void SdlWindow::SetTitle(const std::string& utf8) {
    SDL_SetWindowTitle(m_window, utf8.c_str());
}

void SdlWindow::SetBounds(const TRect& screenRect) {
    const TRect current = Bounds();
    if (current.Left != screenRect.Left || current.Top != screenRect.Top)
        SDL_SetWindowPosition(m_window, screenRect.Left, screenRect.Top);
    if (current.Width() != screenRect.Width() || current.Height() != screenRect.Height())
        SDL_SetWindowSize(m_window, std::max(1, screenRect.Width()),
                          std::max(1, screenRect.Height()));
}

TRect SdlWindow::Bounds() const {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    // The position comes from the server: SDL's own record can be off after a window manager
    // reparents the window into its frame.
    ::Window child;
    auto x11 = X11HandleOf(m_window);
    if (x11 && XTranslateCoordinates(x11->display, x11->window, DefaultRootWindow(x11->display),
                                     0, 0, &x, &y, &child))
        return ::Bounds(x, y, w, h);
    SDL_GetWindowPosition(m_window, &x, &y);
    return ::Bounds(x, y, w, h);
}

void SdlWindow::Show() {
    SDL_ShowWindow(m_window);
    // A popup (an override-redirect window) never takes the focus from the form that opened it.
    if (m_kind == WindowKind::TopLevel)
        SDL_RaiseWindow(m_window);
}

void SdlWindow::Hide() {
    SDL_HideWindow(m_window);
}

bool SdlWindow::Visible() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0;
}

void SdlWindow::Present(const TBitmap& image, const TRect* dirty) {
    if (image.Width() <= 0 || image.Height() <= 0)
        return;
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target)
        throw Exception(GBK("无法绘制窗口：") + SDL_GetError());
    TRect area = TRect{0, 0, image.Width(), image.Height()}.Intersect({0, 0, target->w, target->h});
    if (dirty)
        area = area.Intersect(*dirty);
    if (area.IsEmpty())
        return;
    // The bitmap's own pixels (0xAARRGGBB) wrapped without a copy; the blit only reads them.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<TPixel*>(image.ScanLine(0)), image.Width(), image.Height(), 32,
        image.Width() * int(sizeof(TPixel)), SDL_PIXELFORMAT_ARGB8888);
    if (!source)
        throw Exception(GBK("无法绘制窗口：") + SDL_GetError());
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect rect{area.Left, area.Top, area.Width(), area.Height()};
    SDL_Rect destination = rect;
    const int blit = SDL_BlitSurface(source, &rect, target, &destination);
    SDL_FreeSurface(source);
    if (blit != 0 || SDL_UpdateWindowSurfaceRects(m_window, &rect, 1) != 0)
        throw Exception(GBK("无法绘制窗口：") + SDL_GetError());
}

void SdlWindow::SetCursor(CursorKind cursor) {
    m_cursor = cursor;
    // SDL has one cursor for all windows: the platform sets it again whenever the pointer
    // enters a window of ours.
    if (m_platform && SDL_GetMouseFocus() == m_window)
        m_platform->ApplyCursor(cursor);
}

void SdlWindow::CaptureMouse(bool capture) {
    // Fails when no window of ours has the keyboard focus; the server's implicit grab still
    // keeps the pointer with us while a button is held.
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::StartTextInput(const TRect& caret, bool) {
    SDL_Rect rect{caret.Left, caret.Top, caret.Width(), caret.Height()};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlWindow::StopTextInput() {
    SDL_StopTextInput();
}

}
