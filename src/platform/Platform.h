#pragma once
#include "graphics/Types.h"
#include "text/SecretText.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TBitmap;
class TPixelMemory;

namespace platform {
class AccessibilityBridge;
}

// The window system as the toolkit sees it: top-level windows that present bitmaps, and a stream
// of input events. Backends: x11/ (real windows) and headless/ (tests). Whoever starts things (the
// plug-in's entry, a host, a test) installs the backend; the interface chooses none.
//
// Positions and sizes (bounds, pointer, work area, caret) are in units of the screen's scale
// (Scale() pixels each, DeviceScale), so the toolkit lays out the same at every scale; only the
// bitmaps presented are in pixels. The backend maps between the two.
namespace platform {

class InputQueue;

using Clock = std::chrono::steady_clock;

using WindowId = std::uint64_t;      // 0 = none
using NativeHandle = std::uint64_t;  // the host's window (an X11 window id on Linux); 0 = none

enum class WindowKind {
    TopLevel,   // borderless top-level window, takes focus, owned by the host window if given
    Popup,      // drop-down or menu: borderless, stays on top, no task bar entry
};

enum class CursorKind { Default, HandPoint, Drag, IBeam, Wait };

enum class MouseButton { None, Left, Right, Middle };

// The clipboard (copy and paste keys) or the primary selection (what is selected now, pasted with
// the middle button; X11 only).
enum class Selection { Clipboard, Primary };

// Shift state bits, as the classic toolkit's TShiftState.
enum : unsigned {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};

// Virtual key codes of the classic system. Letters and digits are their upper-case ASCII codes
// ('A'..'Z', '0'..'9').
enum : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
    VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118,
    VK_F8 = 119, VK_F9 = 120, VK_F10 = 121, VK_F11 = 122, VK_F12 = 123
};

struct Event {
    enum class Type {
        None, MouseMove, MouseDown, MouseUp, MouseWheel, KeyDown, KeyUp, TextInput,
        MouseEnter, MouseLeave, CloseRequest, Activate, Deactivate, Expose,
        LockChange,     // a keyboard lock (Caps Lock) went on or off; sent to every window
        Task            // a function queued by PostTask, run by whoever takes the event
    };
    Type type = Type::None;
    WindowId window = 0;
    // Expose: what the window shows must be painted anew (also when its scale changed).
    int x = 0, y = 0;               // pointer in window coordinates
    int screenX = 0, screenY = 0;   // pointer in screen coordinates
    MouseButton button = MouseButton::None;
    int clicks = 1;                 // 2 for the second press of a double click
    int wheelDelta = 0;             // positive = away from the user, in notches
    unsigned shift = 0;
    int key = 0;                    // virtual key code
    std::string text;               // UTF-8 text input
    std::function<void()> task;
};

// The classic system's caret blink time, for backends that cannot ask the user's setting.
inline constexpr std::chrono::milliseconds kDefaultCaretBlinkTime{530};

// Mouse, key, text and close events: what a disabled window, or a form under a modal one, refuses.
bool IsInput(Event::Type type);

class Window {
public:
    virtual ~Window() = default;
    virtual WindowId Id() const = 0;
    // The window system's own handle (an X11 window id); tools and tests find the window by it.
    virtual NativeHandle Handle() const = 0;
    virtual void SetTitle(const std::string& utf8) = 0;
    virtual void SetBounds(const TRect& screenRect) = 0;
    virtual TRect Bounds() const = 0;
    virtual void Show() = 0;       // shows and activates (popups show without taking focus)
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
    // Pixels per unit where the window is: 1, 1.25, 1.5, 2 ...
    virtual double Scale() const = 0;
    // Puts the bitmap (the window's size in pixels, DeviceScale::BoundsToPixels) on screen;
    // `dirty`, in the bitmap's pixels, limits the transfer when given.
    virtual void Present(const TBitmap& image, const TRect* dirty = nullptr) = 0;
    // Memory for the frame that Present takes without copying it, or nullptr when any bitmap
    // presents as well. A bitmap made over it must be gone before the window.
    virtual TPixelMemory* FrameMemory() { return nullptr; }
    virtual void SetCursor(CursorKind cursor) = 0;
    virtual void CaptureMouse(bool capture) = 0;
    // Text typed on the keyboard arrives as TextInput events while text input runs. With
    // `composed`, the input method composes it (for fields that take Chinese; never for
    // passwords), its candidates placed at the caret, given in window coordinates.
    virtual void StartTextInput(const TRect& caret, bool composed) = 0;
    virtual void StopTextInput() = 0;
    // A disabled window takes no input, as the windows under a modal form: a click on it, or its
    // activation, brings forward and activates the enabled window it owns (directly or through
    // owned windows) instead, so the top modal window can never be buried.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

class Platform {
public:
    Platform();
    virtual ~Platform();
    // The window is owned by `owner` (a window of ours or the host's, by its Handle()): it stays
    // above it, and a disabled owner hands clicks and activation on to it.
    virtual std::unique_ptr<Window> NewWindow(WindowKind kind, NativeHandle owner) = 0;
    // Blocks until the next event or the deadline; false when the deadline came first.
    bool WaitEventUntil(Event& event, Clock::time_point deadline);
    // Blocks until the next event.
    Event WaitEvent();
    // The clock deadlines are measured on (the headless desktop keeps its own).
    virtual Clock::time_point Now() { return Clock::now(); }
    // Takes the next event if one is waiting, without blocking (for ProcessMessages).
    bool PollEvent(Event& event);
    // Queues a Task event that runs `task` once the events before it have been handled: work
    // that must not run inside its caller (an assistive technology's request that may show a
    // modal form).
    void PostTask(std::function<void()> task);
    // The bridge that tells assistive technologies what the toolkit shows; nullptr when none
    // listens, which is when nothing of it is loaded.
    virtual AccessibilityBridge* Accessibility() { return nullptr; }
    // How long the text caret stays shown, and then hidden, while it blinks; nothing when the
    // user has turned blinking off. The classic system's default unless the backend asks the system.
    virtual std::optional<std::chrono::milliseconds> CaretBlinkTime() { return kDefaultCaretBlinkTime; }
    // Pixels per unit on the primary screen, for windows yet to be made.
    virtual double Scale() = 0;
    // Whether Caps Lock is on now, as the system knows it.
    virtual bool CapsLockOn() { return false; }
    // The text offered in `selection` as UTF-8, at most `limit` bytes of it (cut anywhere); empty
    // when nothing is offered, the owner refuses or does not answer within about a second. The
    // text may be a password: every buffer it passed through is wiped.
    virtual SecretText ReadSelection(Selection selection, std::size_t limit) = 0;
    // Offers UTF-8 text in `selection` while the platform lives, or until another owner takes it.
    virtual void WriteSelection(Selection selection, std::string_view utf8) = 0;
    // The primary screen's area not covered by panels and task bars.
    virtual TRect WorkArea() = 0;
    // The primary screen's whole area.
    virtual TRect ScreenArea() { return WorkArea(); }
    virtual TPoint CursorPos() = 0;
    // Minimises the application: the host's window when there is one.
    virtual void MinimizeApplication(NativeHandle owner) = 0;

protected:
    // The backend's half of the input stage. ReadInput moves the events the window system has
    // ready into Queue() without blocking; AwaitInput blocks until the system may have more or
    // the deadline passes. Deliver sees each event as it leaves the queue and refuses the ones
    // that are not to be handed out.
    virtual void ReadInput() = 0;
    virtual void AwaitInput(Clock::time_point deadline) = 0;
    virtual bool Deliver(Event& event, unsigned tag) { return true; }
    InputQueue& Queue() { return *m_queue; }

private:
    bool TakeQueued(Event& event);

    std::unique_ptr<InputQueue> m_queue;
};

// The platform in use; throws an Exception when none is installed.
Platform& Current();
// Whether a backend is installed.
bool Installed();
// Installs a backend, replacing (and destroying) the one before; nullptr removes it.
void Install(std::unique_ptr<Platform> backend);

}
