#pragma once
#include "platform/Platform.h"

#include <cstdint>

struct HWND__;

namespace platform {

class Win32Platform;

// One top-level window: WS_POPUP, owned by the host's window or by one of ours, presenting the
// form's bitmap as a 32-bit DIB. A shown top-level window owned by a window that is not ours
// (the host's) disables that window, and enables it again before it is hidden or destroyed, so
// that the host's window comes back to the front.
class Win32Window : public Window {
public:
    Win32Window(Win32Platform& platform, WindowId id, WindowKind kind, NativeHandle owner);
    ~Win32Window() override;

    WindowId Id() const override { return m_id; }
    NativeHandle Handle() const override;
    void SetTitle(const std::string& utf8) override;
    void SetBounds(const TRect& screenRect) override;
    TRect Bounds() const override;
    double Scale() const override;
    void Show() override;
    void Hide() override;
    bool Visible() const override;
    void Present(const TBitmap& image, const TRect* dirty = nullptr) override;
    void SetCursor(CursorKind cursor) override;
    void CaptureMouse(bool capture) override;
    void StartTextInput(const TRect& caret, bool composed) override;
    void StopTextInput() override;
    void SetEnabled(bool enabled) override;
    bool Enabled() const override;

    // The window procedure's work for this window; false leaves the message to DefWindowProc.
    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);

private:
    void Post(Event event);
    void Post(Event::Type type);
    void PostPointer(Event::Type type, std::intptr_t lParam, MouseButton button = MouseButton::None, int clicks = 1);
    void PostKey(Event::Type type, std::uintptr_t key);
    void PostChar(wchar_t c);
    void ReleaseOwner();
    void RestoreInputMethod();

    Win32Platform* m_platform;
    WindowId m_id;
    WindowKind m_kind;
    HWND__* m_owner = nullptr;
    HWND__* m_hwnd = nullptr;
    bool m_ownerDisabled = false;
    bool m_pointerInside = false;
    wchar_t m_highSurrogate = 0;
    CursorKind m_cursor = CursorKind::Default;
    // The input method's context while it is detached from the window (password fields).
    void* m_detachedIme = nullptr;
    bool m_imeDetached = false;
};

}
