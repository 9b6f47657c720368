#pragma once
#include "platform/InputQueue.h"
#include "platform/Platform.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32WindowClass.h"

#include <map>
#include <memory>

namespace platform {

class MsaaBridge;
class Win32Window;

// Real windows on Windows: WS_POPUP windows of a window class of this DLL, registered by the
// first platform and unregistered by it, so nothing of ours stays in the host's process between
// calls. Messages of every window of the thread (the host's too) are dispatched while we wait, as
// a classic modal loop does; what our windows receive becomes events.
class Win32Platform : public Platform {
public:
    Win32Platform();
    ~Win32Platform() override;

    std::unique_ptr<Window> NewWindow(WindowKind kind, NativeHandle owner) override;
    // Screen readers ask our windows with WM_GETOBJECT; announcements cost nothing unhooked.
    AccessibilityBridge* Accessibility() override;
    std::optional<std::chrono::milliseconds> CaretBlinkTime() override;
    // The primary monitor's DPI; each window has its own monitor's.
    double Scale() override;
    TRect WorkArea() override;
    TRect ScreenArea() override;
    TPoint CursorPos() override;
    void MinimizeApplication(NativeHandle owner) override;
    bool CapsLockOn() override;
    // The clipboard only: Windows has no primary selection.
    SecretText ReadSelection(Selection selection, std::size_t limit) override;
    void WriteSelection(Selection selection, std::string_view utf8) override;

protected:
    // Dispatches the waiting messages of the thread until one of our windows queued an event.
    void ReadInput() override;
    // Waits for a message of the thread until the deadline.
    void AwaitInput(Clock::time_point deadline) override;

private:
    friend class Win32Window;

    void Post(Event&& event) { Queue().Post(std::move(event)); }
    bool IsOurs(NativeHandle handle) const;

    Win32DpiAwareness m_awareness;
    Win32WindowClass m_class;
    std::map<WindowId, Win32Window*> m_windows;
    WindowId m_nextId = 1;
    std::unique_ptr<MsaaBridge> m_accessibility;
};

}
