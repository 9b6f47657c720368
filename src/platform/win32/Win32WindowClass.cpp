/*
 * Registers one window class in the module that contains WindowProc, and WindowProc hands each
 * message to the Win32Window stored in the window's user data, falling back to DefWindowProcW when
 * there is no window or it declines the message.
 */
#include "platform/win32/Win32WindowClass.h"

#include "platform/win32/Win32Window.h"
#include "text/AnsiString.h"
#include "text/Exception.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace platform {

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // lpCreateParams is the Win32Window that the constructor passed to CreateWindowExW. From
        // this message on, the window's messages reach HandleMessage.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    std::intptr_t result = 0;
    // Zero user data, before WM_NCCREATE or after the destructor cleared it, sends the message
    // straight to DefWindowProcW.
    if (auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
        if (window->HandleMessage(message, wParam, lParam, result))
            return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}

Win32WindowClass::Win32WindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // CS_DBLCLKS is what makes Windows send the WM_xBUTTONDBLCLK messages that HandleMessage maps
    // to double clicks.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = Module();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = Name();
    // An existing class of this name in this module is accepted as is, rather than treated as an
    // error.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Exception(GBK("无法注册窗口类：") + "error " + std::to_string(GetLastError()));
}

Win32WindowClass::~Win32WindowClass() { UnregisterClassW(Name(), Module()); }

const wchar_t* Win32WindowClass::Name() { return L"TPasswordEditForm"; }

// Returns the module that contains WindowProc, not the host's executable; with UNCHANGED_REFCOUNT
// no reference is taken, so there is nothing to free. The result is nullptr if the lookup fails.
HINSTANCE__* Win32WindowClass::Module() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&WindowProc), &module);
    return module;
}

}
