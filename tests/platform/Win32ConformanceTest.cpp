// Under Wine: input through SendInput, the pointer's shape read back with GetCursor.
#include "platform/PlatformConformance.h"

#include "platform/win32/Win32Platform.h"

#include <string>

#include <windows.h>

namespace {

// The stock system cursor that the backend must show for each kind; a value outside the switch
// gets IDC_NO.
LPCWSTR SystemCursorOf(platform::CursorKind kind) {
    switch (kind) {
    case platform::CursorKind::HandPoint: return IDC_HAND;
    case platform::CursorKind::Drag: return IDC_SIZEALL;
    case platform::CursorKind::IBeam: return IDC_IBEAM;
    case platform::CursorKind::Wait: return IDC_WAIT;
    case platform::CursorKind::Default: return IDC_ARROW;
    }
    return IDC_NO;
}

HWND WindowOf(platform::Window& window) {
    // The platform interface carries window handles as integers; this turns one back into an HWND
    // through uintptr_t.
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window.Handle()));
}

class Win32Probe {
public:
    platform::Platform& Desktop() { return m_desktop; }

    // The first conversion call only measures the UTF-16 length. Each code unit is then sent as a
    // Unicode key down and up, so it arrives as typed text whatever the keyboard layout. Tab and
    // Return are sent as their code units too.
    void Type(platform::Window&, const std::string& utf8) {
        const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
        std::wstring text(std::size_t(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), length);
        for (wchar_t c : text) {
            INPUT keys[2]{};
            for (INPUT& key : keys) {
                key.type = INPUT_KEYBOARD;
                key.ki.wScan = WORD(c);
                key.ki.dwFlags = KEYEVENTF_UNICODE;
            }
            keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
            SendInput(2, keys, sizeof(INPUT));
        }
    }

    // (x, y) is relative to the window's top-left in screen coordinates, and the press and release
    // go in one SendInput call.
    void Click(platform::Window& window, int x, int y) {
        const TRect bounds = window.Bounds();
        SetCursorPos(bounds.Left + x, bounds.Top + y);
        INPUT buttons[2]{};
        buttons[0].type = buttons[1].type = INPUT_MOUSE;
        buttons[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        buttons[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, buttons, sizeof(INPUT));
    }

    // The shape the system shows once the pointer moved over the window and its messages ran.
    bool ShowsCursor(platform::Window& window, platform::CursorKind kind) {
        const TRect bounds = window.Bounds();
        // Shifting by one pixel on alternate calls makes every call a real move, so the cursor is
        // set again even when the pointer is already over the window.
        SetCursorPos(bounds.Left + 10 + (m_moves++ % 2), bounds.Top + 10);
        const HCURSOR expected = LoadCursorW(nullptr, SystemCursorOf(kind));
        const auto deadline = m_desktop.Now() + std::chrono::seconds(2);
        platform::Event ignored;
        // Runs the backend's messages until the shape changes or two seconds pass, because the
        // cursor is set while messages are handled.
        while (GetCursor() != expected && m_desktop.WaitEventUntil(ignored, deadline)) {
        }
        // The point must also be over this window, so a matching cursor shown by some other window
        // does not pass.
        return WindowFromPoint(POINT{bounds.Left + 10, bounds.Top + 10}) == WindowOf(window) &&
               GetCursor() == expected;
    }

private:
    platform::Win32Platform m_desktop;
    int m_moves = 0;
};

}

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, PlatformConformance, Win32Probe);
