/*
 * Makes the calling thread per-monitor DPI aware and reports monitor scales. The newer user32
 * functions are looked up at run time, so the code still works where they do not exist.
 */
#include "platform/win32/Win32Dpi.h"

#include "platform/ScreenScale.h"

#include <windows.h>

namespace platform {

namespace {

// The awareness contexts are handles with fixed values; old headers do not name them.
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
const HANDLE kPerMonitorAware = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-3));

using SetThreadDpiAwarenessContextFn = HANDLE(WINAPI*)(HANDLE);
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

template <class Fn>
Fn User32(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

SetThreadDpiAwarenessContextFn SetAwareness() {
    // The lookup happens once per process, and the destructor reuses the same result.
    static const auto set = User32<SetThreadDpiAwarenessContextFn>("SetThreadDpiAwarenessContext");
    return set;
}

}

Win32DpiAwareness::Win32DpiAwareness() {
    if (auto set = SetAwareness()) {
        // A system that does not know V2 returns null, so V1 is tried next. A non-null m_previous
        // is what the destructor restores.
        m_previous = set(kPerMonitorAwareV2);
        if (!m_previous)
            m_previous = set(kPerMonitorAware);
    }
}

Win32DpiAwareness::~Win32DpiAwareness() {
    if (m_previous)
        SetAwareness()(m_previous);
}

double WindowScale(HWND window) {
    static const auto get = User32<GetDpiForWindowFn>("GetDpiForWindow");
    if (get)
        if (const UINT dpi = get(window))
            return ScaleForDpi(dpi);
    return SystemScale();
}

double SystemScale() {
    HDC screen = GetDC(nullptr);
    // Without a screen DC the scale is taken as 1.0.
    if (!screen)
        return 1.0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ScaleForDpi(dpi);
}

}
