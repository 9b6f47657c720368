/*
 * Implements the Windows host window. The constructor registers the class, creates the window with
 * itself as the creation parameter, and posts a Shown input. WindowProc turns Enter, Esc, left
 * clicks and closing into private input messages, and WaitInput pumps messages until one of them
 * comes back. SetLines stores the text that Paint draws on the next repaint.
 */
#include "HostFrame.h"

#include "text/win32/WideText.h"

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"PasswordEditTestHost";
constexpr UINT kInputMessage = WM_APP + 1;   // wParam: the HostFrame::Input

}

HostFrame::HostFrame(const std::string& title, int width, int height) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &HostFrame::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    m_hwnd = CreateWindowExW(0, kClassName, Utf8ToWide(title).c_str(), WS_OVERLAPPEDWINDOW, 40, 40, width, height,
                             nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!m_hwnd)
        throw std::runtime_error("cannot create the host window (error " + std::to_string(GetLastError()) + ")");
    ShowWindow(m_hwnd, SW_SHOW);
    UpdateWindow(m_hwnd);
    // Posted after UpdateWindow, so the first WaitInput reports Shown once the window is already
    // on screen.
    PostMessageW(m_hwnd, kInputMessage, WPARAM(Input::Shown), 0);
}

HostFrame::~HostFrame() { DestroyWindow(m_hwnd); }

void HostFrame::SetLines(std::vector<std::string> lines) {
    m_lines = std::move(lines);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

HostFrame::Input HostFrame::WaitInput() {
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and either ends the loop as Quit. Input
    // messages for this window are returned without being dispatched.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == kInputMessage && message.hwnd == m_hwnd)
            return Input(message.wParam);
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return Input::Quit;
}

void HostFrame::DiscardQueuedInput() {
    MSG message;
    while (PeekMessageW(&message, m_hwnd, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
    while (PeekMessageW(&message, m_hwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
    // This also removes Activate and Quit messages that WindowProc already posted for such input.
    while (PeekMessageW(&message, m_hwnd, kInputMessage, kInputMessage, PM_REMOVE)) {
    }
}

void HostFrame::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hwnd, &paint);
    SetBkMode(dc, TRANSPARENT);
    // Lines start 12 pixels from the top and left and are 22 apart, so the third line is drawn at
    // y = 56.
    int y = 12;
    for (const std::string& line : m_lines) {
        const std::wstring text = Utf8ToWide(line);
        TextOutW(dc, 12, y, text.c_str(), int(text.size()));
        y += 22;
    }
    EndPaint(m_hwnd, &paint);
}

LRESULT CALLBACK HostFrame::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The this pointer passed to CreateWindowExW is stored at WM_NCCREATE. Messages that arrive
    // before it find no frame, and WM_PAINT then falls through to DefWindowProcW.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* frame = reinterpret_cast<HostFrame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (frame) {
            frame->Paint();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            PostMessageW(hwnd, kInputMessage, WPARAM(Input::Activate), 0);
        else if (wParam == VK_ESCAPE)
            PostMessageW(hwnd, kInputMessage, WPARAM(Input::Quit), 0);
        return 0;
    case WM_LBUTTONUP:
        PostMessageW(hwnd, kInputMessage, WPARAM(Input::Activate), 0);
        return 0;
    // Closing only posts Quit. The window itself is destroyed by the destructor.
    case WM_CLOSE:
        PostMessageW(hwnd, kInputMessage, WPARAM(Input::Quit), 0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
