#pragma once

struct HWND__;

namespace platform {

// While it lives, the calling thread is per-monitor DPI aware, so that Windows neither stretches
// our windows nor reports their sizes at 96 dpi; the host's own awareness comes back when it
// ends. Does nothing on systems without per-thread awareness (before Windows 10 1607), where the
// system DPI stands for every monitor.
class Win32DpiAwareness {
public:
    Win32DpiAwareness();
    ~Win32DpiAwareness();
    Win32DpiAwareness(const Win32DpiAwareness&) = delete;
    Win32DpiAwareness& operator=(const Win32DpiAwareness&) = delete;

private:
    void* m_previous = nullptr;
};

// The scale of the monitor the window is on; the system's without GetDpiForWindow.
double WindowScale(HWND__* window);
// The scale of the primary monitor.
double SystemScale();

}
