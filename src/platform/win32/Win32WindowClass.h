#pragma once

struct HINSTANCE__;

namespace platform {

// The window class of our windows, registered in this module (the DLL, not the host's program)
// while a Win32Platform exists; its window procedure hands messages to the Win32Window.
class Win32WindowClass {
public:
    Win32WindowClass();   // throws Exception when the class cannot be registered
    ~Win32WindowClass();
    Win32WindowClass(const Win32WindowClass&) = delete;
    Win32WindowClass& operator=(const Win32WindowClass&) = delete;

    static const wchar_t* Name();
    static HINSTANCE__* Module();
};

}
