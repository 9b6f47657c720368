#pragma once
#include "platform/Platform.h"
#include "platform/x11/X11Presenter.h"

#include <X11/Xlib.h>

#include <memory>

namespace platform {

class X11Platform;

// A borderless X11 window of our own connection: a dialog (transient for its owner) or an
// override-redirect popup that grabs the pointer while it is shown.
class X11Window : public Window {
public:
    X11Window(X11Platform& platform, WindowKind kind, NativeHandle owner, std::uint64_t serial);
    ~X11Window() override;

    WindowId Id() const override { return m_window; }
    NativeHandle Handle() const override { return m_window; }
    void SetTitle(const std::string& utf8) override;
    void SetBounds(const TRect& screenRect) override;
    TRect Bounds() const override;
    double Scale() const override { return m_scale; }
    void Show() override;
    void Hide() override;
    bool Visible() const override { return m_shown; }
    void Present(const TBitmap& image, const TRect* dirty = nullptr) override;
    TPixelMemory* FrameMemory() override { return m_presenter.get(); }
    void SetCursor(CursorKind cursor) override;
    void CaptureMouse(bool capture) override;
    void StartTextInput(const TRect& caret, bool composed) override;
    void StopTextInput() override;
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    bool Enabled() const override { return m_enabled; }

    WindowKind Kind() const { return m_kind; }
    NativeHandle Owner() const { return m_owner; }
    std::uint64_t Serial() const { return m_serial; }
    bool TextInput() const { return m_textInput; }
    bool Composed() const { return m_composed; }
    // Maps a window that was shown before its first frame arrived.
    void MapIfPending();
    // The window became viewable: a dialog takes the keyboard focus, a popup the pointer.
    void Mapped();
    // Raises the window and gives it the keyboard focus.
    void Activate();

private:
    friend class X11Platform;

    void SetHints();
    void SetSizeHints(const TRect& bounds);
    void GrabPointer();

    X11Platform* m_platform;  // null once the platform is gone
    Display* m_display;
    WindowKind m_kind;
    NativeHandle m_owner;
    std::uint64_t m_serial;
    ::Window m_window = 0;
    std::unique_ptr<X11Presenter> m_presenter;
    double m_scale;
    TRect m_bounds{};            // in units, as the toolkit set them
    bool m_shown = false;
    bool m_mapped = false;       // map requested from the server
    bool m_viewable = false;     // the server reported it mapped
    bool m_enabled = true;
    bool m_captured = false;
    bool m_textInput = false;
    bool m_composed = false;
};

}
