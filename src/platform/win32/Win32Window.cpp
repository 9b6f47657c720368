/*
 * Win32Window wraps one HWND made from the DLL's window class, with `this` as the creation
 * parameter, so the class's window procedure can hand every message to HandleMessage.
 * HandleMessage turns mouse, key, character, focus, close, paint and DPI messages into Events, and
 * each of them passes through Post(Event), which stamps the window id, converts pixel coordinates
 * to units at the window's current scale and queues the event on the platform. Show disables a
 * host owner and records it in m_ownerDisabled; Hide and the destructor undo that through
 * ReleaseOwner, so there is one enable for each disable. StartTextInput detaches the input method
 * for fields that take no composed text, and RestoreInputMethod reattaches it; m_detachedIme and
 * m_imeDetached change together.
 */
#include "platform/win32/Win32Window.h"

#include "graphics/DeviceScale.h"
#include "graphics/TBitmap.h"
#include "platform/win32/MsaaBridge.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32Keys.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32WindowClass.h"
#include "text/AnsiString.h"
#include "text/Exception.h"
#include "text/SecureWipe.h"
#include "text/win32/WideText.h"

#include <windows.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>

namespace platform {

namespace {

// WM_DPICHANGED, which older headers do not name.
constexpr UINT WM_DPICHANGED_MESSAGE = 0x02E0;

// The kind is ignored: every window is a WS_POPUP with no caption or border, and child windows are
// clipped out of its painting.
DWORD StyleOf(WindowKind) { return WS_POPUP | WS_CLIPCHILDREN; }

// Popups (drop-downs, menus) stay on top, have no task bar button and never take the focus.
DWORD ExStyleOf(WindowKind kind) {
    return kind == WindowKind::Popup ? WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE : 0;
}

LPCWSTR SystemCursorOf(CursorKind cursor) {
    // Every kind is named, so that a kind added later fails the build instead of showing the arrow.
    switch (cursor) {
    case CursorKind::Default: return IDC_ARROW;
    case CursorKind::HandPoint: return IDC_HAND;
    case CursorKind::Drag: return IDC_SIZEALL;
    case CursorKind::IBeam: return IDC_IBEAM;
    case CursorKind::Wait: return IDC_WAIT;
    }
    // Reached only for a value outside the enumerators, such as a cast integer, which gets the
    // arrow.
    return IDC_ARROW;
}

}

// The owner is kept only if it names an existing window, so a zero or stale handle leaves the
// window unowned. `this` goes to CreateWindowExW as the creation parameter, and the window
// procedure stores it when WM_NCCREATE arrives; m_hwnd itself is still null until CreateWindowExW
// returns.
Win32Window::Win32Window(Win32Platform& platform, WindowId id, WindowKind kind, NativeHandle owner)
    : m_platform(&platform), m_id(id), m_kind(kind) {
    HWND ownerWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner));
    if (ownerWindow && IsWindow(ownerWindow))
        m_owner = ownerWindow;
    // The window starts hidden at 1×1 pixels; SetBounds gives the real size.
    m_hwnd = CreateWindowExW(ExStyleOf(kind), Win32WindowClass::Name(), L"", StyleOf(kind), 0, 0, 1, 1, m_owner,
                             nullptr, Win32WindowClass::Module(), this);
    // The window is entered in the platform's map only after creation succeeded, so a throwing
    // constructor leaves no entry behind.
    if (!m_hwnd)
        throw Exception(GBK("无法创建窗口：") + "error " + std::to_string(GetLastError()));
    platform.m_windows[m_id] = this;
}

// The window leaves the platform's map first, and the host's owner is enabled again. User data is
// cleared before DestroyWindow, so the messages sent during destruction go to DefWindowProcW
// rather than to HandleMessage on an object that is being torn down.
Win32Window::~Win32Window() {
    m_platform->m_windows.erase(m_id);
    ReleaseOwner();
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    DestroyWindow(m_hwnd);
}

NativeHandle Win32Window::Handle() const { return NativeHandle(reinterpret_cast<std::uintptr_t>(m_hwnd)); }

void Win32Window::SetTitle(const std::string& utf8) { SetWindowTextW(m_hwnd, Utf8ToWide(utf8).c_str()); }

void Win32Window::SetBounds(const TRect& screenRect) {
    // The rectangle is converted at this window's own scale. Each side is at least one pixel, so
    // an empty rectangle still gives a 1×1 window.
    const TRect pixels = DeviceScale::BoundsToPixels(screenRect, Scale());
    SetWindowPos(m_hwnd, nullptr, pixels.Left, pixels.Top, std::max(1, pixels.Width()), std::max(1, pixels.Height()),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect Win32Window::Bounds() const {
    RECT rect{};
    GetWindowRect(m_hwnd, &rect);
    // A WS_POPUP has no frame, so the window rectangle is the client area. It is converted back to
    // units at the same scale SetBounds uses.
    return DeviceScale::BoundsToUnits(TRect{rect.left, rect.top, rect.right, rect.bottom}, Scale());
}

double Win32Window::Scale() const { return WindowScale(m_hwnd); }

void Win32Window::Show() {
    // Popups are raised to the topmost band and shown without activation, and they never disable
    // their owner.
    if (m_kind == WindowKind::Popup) {
        SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    // The host's window takes no input while ours is up; a window of ours as owner is disabled
    // by the toolkit's modality instead.
    if (m_owner && !m_platform->IsOurs(NativeHandle(reinterpret_cast<std::uintptr_t>(m_owner))) && !m_ownerDisabled && IsWindowEnabled(m_owner)) {
        EnableWindow(m_owner, FALSE);
        m_ownerDisabled = true;
    }
    ShowWindow(m_hwnd, SW_SHOW);
    SetForegroundWindow(m_hwnd);
    SetActiveWindow(m_hwnd);
}

void Win32Window::Hide() {
    // The owner is enabled first, so that Windows activates it rather than some other program.
    ReleaseOwner();
    ShowWindow(m_hwnd, SW_HIDE);
}

bool Win32Window::Visible() const { return IsWindowVisible(m_hwnd) != 0; }

// The flag is cleared first, so further calls do nothing. If the owner has been destroyed
// meanwhile, only the flag is reset.
void Win32Window::ReleaseOwner() {
    if (!m_ownerDisabled)
        return;
    m_ownerDisabled = false;
    if (IsWindow(m_owner))
        EnableWindow(m_owner, TRUE);
}

// The area is the image's rectangle cut by the dirty rectangle, if there is one. For example, an
// image of 200×100 with dirty {150,80,300,120} gives {150,80,200,100}; a dirty rectangle wholly
// outside the image gives an empty area, and nothing is drawn.
void Win32Window::Present(const TBitmap& image, const TRect* dirty) {
    if (image.Width() <= 0 || image.Height() <= 0)
        return;
    TRect area{0, 0, image.Width(), image.Height()};
    if (dirty)
        area = area.Intersect(*dirty);
    if (area.IsEmpty())
        return;
    // The bitmap's pixels (0xAARRGGBB in memory order B, G, R, A) are a top-down 32-bit DIB.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.Width();
    // A negative height makes the DIB top-down, so ScanLine(0) is the top row. The rows are read
    // one after another from that pointer, so they must follow each other in memory.
    info.bmiHeader.biHeight = -image.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(m_hwnd);
    if (!dc)
        throw Exception(GBK("无法绘制窗口"));
    // The whole image is handed over and the transfer clipped to the area.
    IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
    SetDIBitsToDevice(dc, 0, 0, DWORD(image.Width()), DWORD(image.Height()), 0, 0, 0, UINT(image.Height()),
                      image.ScanLine(0), &info, DIB_RGB_COLORS);
    ReleaseDC(m_hwnd, dc);
}

// The kind is stored for WM_SETCURSOR. It is applied at once only when the pointer is directly
// over this window; otherwise the next WM_SETCURSOR applies it.
void Win32Window::SetCursor(CursorKind cursor) {
    m_cursor = cursor;
    POINT point{};
    if (GetCursorPos(&point) && WindowFromPoint(point) == m_hwnd)
        ::SetCursor(LoadCursorW(nullptr, SystemCursorOf(cursor)));
}

void Win32Window::CaptureMouse(bool capture) {
    if (capture)
        SetCapture(m_hwnd);
    else if (GetCapture() == m_hwnd)
        ReleaseCapture();
}

void Win32Window::StartTextInput(const TRect& caret, bool composed) {
    // A field that must not take composed text (a password) has no input method at all.
    if (!composed) {
        // The flag guards the saved context: a second call would otherwise store the null context
        // that the first call associated, and the real context would be lost.
        if (!m_imeDetached) {
            // ImmAssociateContext returns the context it replaces, which RestoreInputMethod puts
            // back.
            m_detachedIme = ImmAssociateContext(m_hwnd, nullptr);
            m_imeDetached = true;
        }
        return;
    }
    // The context is reattached first, so that ImmGetContext below finds one.
    RestoreInputMethod();
    // The input method's composition window follows the caret.
    if (HIMC context = ImmGetContext(m_hwnd)) {
        // The composition window is placed at the top-left corner of the caret, converted to
        // pixels.
        const TRect pixels = DeviceScale::EdgesToPixels(caret, Scale());
        COMPOSITIONFORM form{};
        form.dwStyle = CFS_POINT;
        form.ptCurrentPos = POINT{pixels.Left, pixels.Top};
        ImmSetCompositionWindow(context, &form);
        ImmReleaseContext(m_hwnd, context);
    }
}

void Win32Window::StopTextInput() { RestoreInputMethod(); }

void Win32Window::RestoreInputMethod() {
    if (!m_imeDetached)
        return;
    ImmAssociateContext(m_hwnd, static_cast<HIMC>(m_detachedIme));
    m_detachedIme = nullptr;
    m_imeDetached = false;
}

void Win32Window::SetEnabled(bool enabled) { EnableWindow(m_hwnd, enabled ? TRUE : FALSE); }

bool Win32Window::Enabled() const { return IsWindowEnabled(m_hwnd) != 0; }

// Pointer positions arrive in pixels and go on in units.
void Win32Window::Post(Event event) {
    event.window = m_id;
    // The scale is read for each event, so after WM_DPICHANGED the coordinates convert at the new
    // monitor's scale.
    const double scale = Scale();
    event.x = DeviceScale::ToUnits(event.x, scale);
    event.y = DeviceScale::ToUnits(event.y, scale);
    event.screenX = DeviceScale::ToUnits(event.screenX, scale);
    event.screenY = DeviceScale::ToUnits(event.screenY, scale);
    m_platform->Post(std::move(event));
}

void Win32Window::Post(Event::Type type) {
    Event event;
    event.type = type;
    Post(event);
}

void Win32Window::PostPointer(Event::Type type, std::intptr_t lParam, MouseButton button, int clicks) {
    Event event;
    event.type = type;
    // GET_X_LPARAM and GET_Y_LPARAM sign-extend, so positions left of or above the window (under
    // capture) stay negative.
    event.x = GET_X_LPARAM(lParam);
    event.y = GET_Y_LPARAM(lParam);
    POINT screen{event.x, event.y};
    ClientToScreen(m_hwnd, &screen);
    event.screenX = screen.x;
    event.screenY = screen.y;
    event.button = button;
    event.clicks = clicks;
    // Only clicks == 2, which comes from the DBLCLK messages, adds ssDouble; a plain press keeps
    // the current shift state alone.
    event.shift = CurrentShiftState() | (clicks == 2 ? unsigned(ssDouble) : 0u);
    Post(event);
}

void Win32Window::PostKey(Event::Type type, std::uintptr_t key) {
    Event event;
    event.type = type;
    event.key = int(key);
    event.shift = CurrentShiftState();
    Post(event);
    // The lock change follows both KeyDown and KeyUp of Caps Lock.
    if (key == VK_CAPITAL)
        Post(Event::Type::LockChange);
}

// Characters arrive in UTF-16, a pair of surrogates in two messages. Control characters are
// keys, which WM_KEYDOWN has reported already; the input stage drops them from the text.
void Win32Window::PostChar(wchar_t c) {
    // A high surrogate is held until its low half arrives. For example, U+1F600 comes as 0xD83D
    // and then 0xDE00, and together they give one TextInput of four UTF-8 bytes. A second high
    // surrogate replaces the first.
    if (c >= 0xD800 && c <= 0xDBFF) {
        m_highSurrogate = c;
        return;
    }
    std::wstring text;
    if (c >= 0xDC00 && c <= 0xDFFF) {
        // A low surrogate without a high one before it is dropped.
        if (!m_highSurrogate)
            return;
        text = {m_highSurrogate, c};
    } else {
        text = {c};
    }
    // Reset for every character that is posted, so a held high surrogate followed by a character
    // that is not a surrogate is dropped.
    m_highSurrogate = 0;
    Event event;
    event.type = Event::Type::TextInput;
    event.text = WideToUtf8(text);
    // Both the UTF-16 buffer and the event's text are wiped once the event is posted, so typed
    // text (passwords) is not left in freed memory.
    SecureWipe(text);
    Post(std::move(event));
    SecureWipe(event.text);
}

bool Win32Window::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result) {
    // Returning true hands `result` back to Windows; returning false lets WindowProc call
    // DefWindowProcW.
    result = 0;
    switch (message) {
    case WM_MOUSEMOVE:
        // TrackMouseEvent reports WM_MOUSELEAVE only once, so it is requested again on the first
        // move after each leave. MouseEnter is posted before that move.
        if (!m_pointerInside) {
            m_pointerInside = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hwnd, 0};
            TrackMouseEvent(&track);
            Post(Event::Type::MouseEnter);
        }
        PostPointer(Event::Type::MouseMove, lParam);
        return true;
    case WM_MOUSELEAVE:
        m_pointerInside = false;
        Post(Event::Type::MouseLeave);
        return true;
    case WM_LBUTTONDOWN: PostPointer(Event::Type::MouseDown, lParam, MouseButton::Left); return true;
    case WM_RBUTTONDOWN: PostPointer(Event::Type::MouseDown, lParam, MouseButton::Right); return true;
    case WM_MBUTTONDOWN: PostPointer(Event::Type::MouseDown, lParam, MouseButton::Middle); return true;
    // The DBLCLK messages arrive because the class has CS_DBLCLKS. Each replaces the second
    // button-down with a MouseDown whose clicks is 2.
    case WM_LBUTTONDBLCLK: PostPointer(Event::Type::MouseDown, lParam, MouseButton::Left, 2); return true;
    case WM_RBUTTONDBLCLK: PostPointer(Event::Type::MouseDown, lParam, MouseButton::Right, 2); return true;
    case WM_MBUTTONDBLCLK: PostPointer(Event::Type::MouseDown, lParam, MouseButton::Middle, 2); return true;
    case WM_LBUTTONUP: PostPointer(Event::Type::MouseUp, lParam, MouseButton::Left); return true;
    case WM_RBUTTONUP: PostPointer(Event::Type::MouseUp, lParam, MouseButton::Right); return true;
    case WM_MBUTTONUP: PostPointer(Event::Type::MouseUp, lParam, MouseButton::Middle); return true;
    case WM_MOUSEWHEEL: {
        // The wheel reports screen coordinates.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(m_hwnd, &point);
        Event event;
        event.type = Event::Type::MouseWheel;
        event.x = point.x;
        event.y = point.y;
        event.screenX = GET_X_LPARAM(lParam);
        event.screenY = GET_Y_LPARAM(lParam);
        // The delta is divided by WHEEL_DELTA (120) in whole steps: 240 gives 2 and −120 gives −1.
        // A fine step of 60 gives 0, and is not posted.
        event.wheelDelta = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        event.shift = CurrentShiftState();
        if (event.wheelDelta != 0)
            Post(event);
        return true;
    }
    case WM_KEYDOWN: PostKey(Event::Type::KeyDown, wParam); return true;
    case WM_KEYUP: PostKey(Event::Type::KeyUp, wParam); return true;
    // Every other system key stops here. F4 goes on to DefWindowProcW, which turns Alt+F4 into
    // WM_CLOSE and so into CloseRequest.
    case WM_SYSKEYDOWN:
        PostKey(Event::Type::KeyDown, wParam);
        // Alt+F4 still becomes a close request.
        return wParam != VK_F4;
    case WM_SYSKEYUP: PostKey(Event::Type::KeyUp, wParam); return true;
    case WM_CHAR: PostChar(wchar_t(wParam)); return true;
    // Alt+character is swallowed and gives no text input.
    case WM_SYSCHAR: return true;
    case WM_CLOSE: Post(Event::Type::CloseRequest); return true;
    case WM_GETOBJECT:
        // The client area is the form's accessible object; the frame stays the system's.
        if (LONG(lParam) == LONG(OBJID_CLIENT) && m_platform->m_accessibility)
            result = m_platform->m_accessibility->ClientObject(m_hwnd, wParam);
        // A zero result, meaning no bridge or another object id, leaves the message to
        // DefWindowProcW.
        return result != 0;
    case WM_ACTIVATE:
        Post(LOWORD(wParam) == WA_INACTIVE ? Event::Type::Deactivate : Event::Type::Activate);
        // Caps Lock may have changed while another program had the keyboard.
        if (LOWORD(wParam) != WA_INACTIVE)
            Post(Event::Type::LockChange);
        return true;
    // A click on a popup does not activate it, so the form keeps activation while a drop-down is
    // open. Other kinds are activated as usual.
    case WM_MOUSEACTIVATE:
        if (m_kind != WindowKind::Popup)
            return false;
        result = MA_NOACTIVATE;
        return true;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint and EndPaint validate the region, so WM_PAINT stops repeating. The pixels are
        // drawn when the form answers Expose with Present.
        BeginPaint(m_hwnd, &paint);
        EndPaint(m_hwnd, &paint);
        Post(Event::Type::Expose);
        return true;
    }
    // Reports the background as erased, so nothing is filled before Present draws.
    case WM_ERASEBKGND: result = 1; return true;
    case WM_DPICHANGED_MESSAGE: {
        // Moved to a monitor of another DPI: the size Windows proposes keeps the size in units,
        // and the form paints itself anew at the new scale.
        const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_hwnd, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                     proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
        Post(Event::Type::Expose);
        return true;
    }
    case WM_SETCURSOR:
        // Outside the client area, Windows' default cursor logic applies. Inside, the stored kind
        // is set each time, otherwise the class cursor (the arrow) would return.
        if (LOWORD(lParam) != HTCLIENT)
            return false;
        ::SetCursor(LoadCursorW(nullptr, SystemCursorOf(m_cursor)));
        result = TRUE;
        return true;
    // The loss of capture is swallowed, and no event is posted for it.
    case WM_CAPTURECHANGED:
        return true;
    default:
        return false;
    }
}

}
