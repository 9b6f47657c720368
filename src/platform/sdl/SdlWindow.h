/*
 * Declares the SDL implementation of the platform's Window. Each window keeps a pointer back to
 * its SdlPlatform, which as a friend reaches the private fields directly. The cursor kind and the
 * enabled flag are kept here, so Cursor() and Enabled() answer from this object without asking
 * SDL.
 */
#pragma once
#include "platform/Platform.h"

struct SDL_Window;

namespace platform {

class SdlPlatform;

// A borderless SDL window that shows the bitmaps presented to it through its window surface.
class SdlWindow : public Window {
public:
    SdlWindow(SdlPlatform& platform, WindowKind kind, NativeHandle owner);
    ~SdlWindow() override;

    WindowId Id() const override { return m_id; }
    NativeHandle Handle() const override;
    void SetTitle(const std::string& utf8) override;
    void SetBounds(const TRect& screenRect) override;
    TRect Bounds() const override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void Present(const TBitmap& image, const TRect* dirty = nullptr) override;
    void SetCursor(CursorKind cursor) override;
    void CaptureMouse(bool capture) override;
    void StartTextInput(const TRect& caret, bool composed) override;
    void StopTextInput() override;
    // Only stores the flag; nothing in this header passes it on to SDL, so anything that honours
    // it must read Enabled().
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    bool Enabled() const override { return m_enabled; }

    CursorKind Cursor() const { return m_cursor; }

private:
    // Lets SdlPlatform read and write the private fields below without accessors.
    friend class SdlPlatform;

    SdlPlatform* m_platform;  // null once the platform is gone
    WindowKind m_kind;
    SDL_Window* m_window;
    // The value Id() returns; it is fixed when the window is constructed.
    WindowId m_id;
    CursorKind m_cursor = CursorKind::Default;
    bool m_enabled = true;
};

}
