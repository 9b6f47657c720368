#pragma once
#include "platform/Platform.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32WindowClass.h"

#include <deque>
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
    bool WaitEventUntil(Event& event, Clock::time_point deadline) override;
    bool PollEvent(Event& event) override;
    void PostTask(std::function<void()> task) override;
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

private:
    friend class Win32Window;

    // Dispatches the waiting messages of the thread; true when it found any.
    bool PumpMessages();
    bool TakeEvent(Event& event);
    void Post(const Event& event) { m_events.push_back(event); }
    bool IsOurs(NativeHandle handle) const;

    Win32DpiAwareness m_awareness;
    Win32WindowClass m_class;
    std::deque<Event> m_events;
    std::map<WindowId, Win32Window*> m_windows;
    WindowId m_nextId = 1;
    std::unique_ptr<MsaaBridge> m_accessibility;
};

}
