#pragma once
#include "graphics/Types.h"
#include "platform/Platform.h"
#include "toolkit/TComponentRef.h"

class TControl;
class TCustomForm;

// The input half of a form: routes its window's events to the frame (caption bar, close box,
// move) and to the controls (mouse capture, pointer enter and leave, clicks made of a press and a
// release, keys with key preview and tab order, typed text), and keeps what the routing
// remembers between events. Handlers may free the form: nothing of it is touched after they ran
// unless the form still lives.
class FormInput {
public:
    explicit FormInput(TCustomForm& form) : m_form(form) {}
    FormInput(const FormInput&) = delete;
    FormInput& operator=(const FormInput&) = delete;

    void HandleEvent(const platform::Event& event);
    TControl* Hover() const { return m_hover; }
    TControl* Capture() const { return m_capture; }
    // Whether the close box is drawn pressed: pressed and the pointer still over it.
    bool CloseBoxPressed() const { return m_closeBoxDown && m_closeBoxHot; }
    void ReleaseMouseCapture();
    // Forgets the pointer: the window is hidden.
    void WindowHidden();
    // Lets go of `control` and every control inside it, as the pointer's target, capture or click.
    void ControlHidden(const TControl* control);
    void ControlCursorChanged(TControl* control);
    void UpdateCursor();
    // Moves the window with the pointer from where the last mouse event was, until the button
    // is released (Escape puts it back).
    void MoveWithPointer() { RunMoveLoop(m_lastScreenPoint); }

private:
    void FrameMouse(const platform::Event& event);
    void ClientMouse(const platform::Event& event);
    void UpdateHover(TControl* control);
    void KeyEvent(const platform::Event& event);
    void TextEvent(const platform::Event& event);
    void RunMoveLoop(TPoint start);

    TCustomForm& m_form;
    TComponentRef<TControl> m_hover;
    TComponentRef<TControl> m_capture;
    TComponentRef<TControl> m_clicked;     // saw the left press; clicked on release over it
    TComponentRef<TControl> m_lastPress;   // for double clicks on the same control
    bool m_closeBoxDown = false;
    bool m_closeBoxHot = false;
    TPoint m_lastScreenPoint{};
};
