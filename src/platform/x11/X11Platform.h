#pragma once
#include "platform/Platform.h"
#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11EventTranslator.h"
#include "platform/x11/X11KeyboardLocks.h"

#include <X11/Xlib.h>

#include <map>
#include <vector>
#include <memory>

namespace platform {

class X11InputMethod;
class X11Selections;
class X11Window;
namespace atspi {
class AtSpiBridge;
}

// Real windows on X11 through one Xlib connection of our own, opened by the constructor and
// closed by the destructor: nothing process-global, nothing left in the host's process after.
class X11Platform : public Platform {
public:
    // Throws an Exception when no display can be opened.
    X11Platform();
    ~X11Platform() override;

    std::unique_ptr<Window> NewWindow(WindowKind kind, NativeHandle owner) override;
    // Xft.dpi or PE_SCALE, read when the connection opens (X11ScreenScale).
    double Scale() override { return m_scale; }
    // The AT-SPI bridge, started with the platform when assistive technologies listen.
    AccessibilityBridge* Accessibility() override;
    // _NET_WORKAREA's first desktop; the screen without a window manager to publish it.
    TRect WorkArea() override;
    TRect ScreenArea() override;
    TPoint CursorPos() override;
    // The same in pixels.
    TRect ScreenPixels();
    // Asks the window manager to iconify the host's window; without an owner, our own windows.
    void MinimizeApplication(NativeHandle owner) override;
    bool CapsLockOn() override { return m_locks.CapsLockOn(); }
    SecretText ReadSelection(Selection selection, std::size_t limit) override;
    void WriteSelection(Selection selection, std::string_view utf8) override;

    Display* Connection() const { return m_display; }
    const X11Atoms& Atoms() const { return m_atoms; }

protected:
    // Maps the windows shown since, then reads what the server has sent and queues ours.
    void ReadInput() override;
    // Waits on the connection until the deadline.
    void AwaitInput(Clock::time_point deadline) override;

private:
    friend class X11Window;

    ::Cursor CursorOf(CursorKind cursor);
    X11Selections& Selections();
    void RequestActivation(::Window window);
    void RestorePopupGrab();
    void StartTextInput(X11Window& window, const TRect& caret, bool composed);
    void StopTextInput(X11Window& window);
    void WindowHidden(X11Window& window);
    void Forget(X11Window& window);

    void Handle(XEvent& xevent);
    // The text a key press types in a window where text input runs, after the key itself.
    void AddTypedText(X11Window& window, XKeyEvent& key, std::vector<Event>& events);
    void RetargetOutsidePress(X11Window& popup, Event& event);
    X11Window* Find(::Window window) const;
    // The window that takes input in place of `window`, as a modal stack decides.
    X11Window* InputTarget(X11Window& window) const;
    // A click or focus on a disabled window brings forward the window that takes its input.
    void HandOn(X11Window& disabled);

    Display* m_display;
    double m_scale;
    X11Atoms m_atoms;
    X11EventTranslator m_translator;
    std::map<::Window, X11Window*> m_windows;
    std::map<CursorKind, ::Cursor> m_cursors;
    std::unique_ptr<X11InputMethod> m_inputMethod;
    X11KeyboardLocks m_locks;
    std::unique_ptr<X11Selections> m_selections;
    std::uint64_t m_serial = 0;
    std::unique_ptr<atspi::AtSpiBridge> m_accessibility;
};

}
