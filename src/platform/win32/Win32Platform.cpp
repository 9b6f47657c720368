/*
 * Implements the platform on Win32. Native messages are pumped until the toolkit's input queue
 * holds something, and waiting uses MsgWaitForMultipleObjectsEx. Screen, work area and cursor
 * positions are converted from device pixels to units with the system scale. Only the clipboard
 * selection is supported, and an accessibility bridge lives as long as the platform does.
 */
#include "platform/InputQueue.h"
#include "platform/win32/Win32Platform.h"

#include "graphics/DeviceScale.h"
#include "platform/NativePlatform.h"
#include "platform/win32/MsaaBridge.h"
#include "platform/win32/Win32Clipboard.h"
#include "platform/win32/Win32Window.h"

#include <windows.h>

#include <algorithm>

namespace platform {

Win32Platform::Win32Platform() : m_accessibility(std::make_unique<MsaaBridge>()) {}

Win32Platform::~Win32Platform() = default;

AccessibilityBridge* Win32Platform::Accessibility() { return m_accessibility.get(); }

std::unique_ptr<Window> Win32Platform::NewWindow(WindowKind kind, NativeHandle owner) {
    // Each new window takes the next value of the platform's id counter.
    return std::make_unique<Win32Window>(*this, m_nextId++, kind, owner);
}

bool Win32Platform::IsOurs(NativeHandle handle) const {
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [handle](const auto& entry) { return entry.second->Handle() == handle; });
}

void Win32Platform::ReadInput() {
    MSG message;
    // Pumping stops as soon as the queue holds input, so any messages left over stay with Windows
    // until the next call.
    while (Queue().Empty() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The host's loop must see its quit request once we are gone.
            PostQuitMessage(int(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Platform::AwaitInput(Clock::time_point deadline) {
    DWORD timeout = INFINITE;
    if (deadline != Clock::time_point::max()) {
        // Rounding up means the wait never ends before the deadline. Clamping turns a deadline
        // already past into a zero-length poll and keeps any finite wait from equalling INFINITE.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        timeout = DWORD(std::clamp<long long>(left, 0, INFINITE - 1));
    }
    // MWMO_INPUTAVAILABLE makes the wait return even for input that is already queued but has been
    // seen before.
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

std::optional<std::chrono::milliseconds> Win32Platform::CaretBlinkTime() {
    const UINT time = GetCaretBlinkTime();
    if (time == INFINITE)
        return std::nullopt;   // the user turned blinking off
    if (time == 0)
        return kDefaultCaretBlinkTime;   // the system could not tell
    return std::chrono::milliseconds(time);
}

double Win32Platform::Scale() { return SystemScale(); }

bool Win32Platform::CapsLockOn() {
    // The low bit of the result is Caps Lock's toggle state, not whether the key is held down.
    return (GetKeyState(VK_CAPITAL) & 1) != 0;
}

SecretText Win32Platform::ReadSelection(Selection selection, std::size_t limit) {
    // Windows has only the clipboard, so any other selection reads as empty.
    return selection == Selection::Clipboard ? ReadClipboardText(limit) : SecretText();
}

void Win32Platform::WriteSelection(Selection selection, std::string_view utf8) {
    // The clipboard needs an owner window, so nothing is written while we have no windows.
    if (selection != Selection::Clipboard || m_windows.empty())
        return;
    WriteClipboardText(reinterpret_cast<HWND>(m_windows.begin()->second->Handle()), utf8);
}

TRect Win32Platform::WorkArea() {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return ScreenArea();
    // The rectangle in device pixels is converted to units with the system scale.
    return DeviceScale::BoundsToUnits(TRect{area.left, area.top, area.right, area.bottom}, Scale());
}

TRect Win32Platform::ScreenArea() {
    const TRect pixels{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return DeviceScale::BoundsToUnits(pixels, Scale());
}

TPoint Win32Platform::CursorPos() {
    POINT point{};
    GetCursorPos(&point);
    return DeviceScale::ToUnits(TPoint{point.x, point.y}, Scale());
}

void Win32Platform::MinimizeApplication(NativeHandle owner) {
    // If the host's owner window exists, it is minimized; otherwise each of our windows is
    // minimized.
    HWND host = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner));
    if (host && IsWindow(host)) {
        ShowWindow(host, SW_MINIMIZE);
        return;
    }
    for (const auto& entry : m_windows)
        ShowWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(entry.second->Handle())), SW_MINIMIZE);
}

}

std::unique_ptr<platform::Platform> platform::NewNativePlatform() { return std::make_unique<Win32Platform>(); }
