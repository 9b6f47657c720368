/*
 * Turns each platform event of a form's window into toolkit calls. Mouse events go either to the
 * frame (close-box press, caption drag) or to the controls under the pointer; keys and text go to
 * the form and its active control; window events drive activation, closing and repaint. Between
 * events it keeps the hovered, capturing, clicked and last-pressed controls as component
 * references, which ControlHidden and WindowHidden clear. Any handler may free the form or a
 * control, so calls into handlers are followed by a TComponentTracker check before members are
 * touched again. RunMoveLoop runs its own nested event loop while the window is dragged.
 */
#include "toolkit/FormInput.h"

#include "text/SecretConversion.h"
#include "text/SecureWipe.h"
#include "toolkit/ControlCovers.h"
#include "toolkit/FormFrame.h"
#include "toolkit/KeyPresses.h"
#include "toolkit/TApplication.h"
#include "toolkit/TContextMenu.h"
#include "toolkit/TCustomForm.h"
#include "toolkit/TScreen.h"

using platform::Event;

namespace {

TMouseButton ToMouseButton(platform::MouseButton button) {
    switch (button) {
    case platform::MouseButton::Right: return mbRight;
    case platform::MouseButton::Middle: return mbMiddle;
    case platform::MouseButton::Left:
    case platform::MouseButton::None: return mbLeft;
    }
    // Reached only for a value outside the listed enumerators.
    return mbLeft;
}

// A cursor number that names none of the shapes (a design may store any) shows the default.
platform::CursorKind ToCursorKind(TCursor cursor) {
    switch (cursor) {
    case crHandPoint: return platform::CursorKind::HandPoint;
    case crDrag: return platform::CursorKind::Drag;
    case crIBeam: return platform::CursorKind::IBeam;
    case crHourGlass: return platform::CursorKind::Wait;
    case crDefault:
    case crArrow: return platform::CursorKind::Default;
    }
    return platform::CursorKind::Default;
}

// MouseLeave is not counted here; HandleEvent treats it as a window event in its switch.
bool IsMouse(Event::Type type) {
    return type == Event::Type::MouseMove || type == Event::Type::MouseDown || type == Event::Type::MouseUp ||
           type == Event::Type::MouseWheel;
}

}

void FormInput::HandleEvent(const Event& event) {
    TComponentTracker alive(&m_form);
    if (IsMouse(event.type)) {
        // Kept for MoveWithPointer, which starts a drag from the last pointer position.
        m_lastScreenPoint = {event.screenX, event.screenY};
        const TRect f = m_form.FrameSize();
        const TRect client = ::Bounds(f.Left, f.Top, m_form.ClientWidth(), m_form.ClientHeight());
        const bool overClient = client.Contains({event.x, event.y});
        // A pressed close box keeps the frame path until release, and a capturing control keeps
        // the client path even over the frame; otherwise the pointer's position decides.
        if (m_closeBoxDown || (!m_capture && !overClient))
            FrameMouse(event);
        else
            ClientMouse(event);
        return;
    }
    switch (event.type) {
    case Event::Type::MouseLeave:
        // Dropping the hover runs leave handlers, so the form may be gone before the close box is
        // reset.
        UpdateHover(nullptr);
        if (!alive.Alive())
            return;
        if (m_closeBoxHot) {
            m_closeBoxHot = false;
            m_form.InvalidateBufferRect(FormFrame::CloseBoxRect(m_form.m_borderStyle, m_form.Width()));
        }
        break;
    case Event::Type::KeyDown:
    case Event::Type::KeyUp:
        KeyEvent(event);
        break;
    case Event::Type::TextInput:
        TextEvent(event);
        break;
    case Event::Type::CloseRequest:
        m_form.Close();
        break;
    case Event::Type::Activate:
        // A popup window does not become the application's active form.
        if (!m_form.m_popupWindow)
            Application->ActivateForm(&m_form);
        break;
    case Event::Type::Deactivate:
        Application->DeactivateForm(&m_form);
        break;
    case Event::Type::Expose:
        m_form.InvalidateBufferRect({0, 0, m_form.Width(), m_form.Height()});
        break;
    case Event::Type::LockChange:
        if (m_form.m_activeControl)
            m_form.m_activeControl->KeyboardLocksChanged();
        break;
    default:
        break;
    }
}

void FormInput::FrameMouse(const Event& event) {
    TComponentTracker alive(&m_form);
    // The pointer is over the frame, so no control is hovered.
    UpdateHover(nullptr);
    if (!alive.Alive())
        return;
    const TRect box = FormFrame::CloseBoxRect(m_form.m_borderStyle, m_form.Width());
    const bool overBox = box.Contains({event.x, event.y});
    // The hot flag always follows the pointer, but the drawing changes only while pressed
    // (CloseBoxPressed needs both flags), so the box is redrawn only then.
    if (overBox != m_closeBoxHot) {
        m_closeBoxHot = overBox;
        if (m_closeBoxDown)
            m_form.InvalidateBufferRect(box);
    }
    if (event.button != platform::MouseButton::Left)
        return;
    if (event.type == Event::Type::MouseDown) {
        if (overBox) {
            m_closeBoxDown = true;
            if (m_form.m_window)
                m_form.m_window->CaptureMouse(true);
            m_form.InvalidateBufferRect(box);
        } else if (FormFrame::CaptionRect(m_form.m_borderStyle, m_form.Width()).Contains({event.x, event.y})) {
            // A press elsewhere in the caption drags the window until the button is released.
            RunMoveLoop({event.screenX, event.screenY});
        }
    } else if (event.type == Event::Type::MouseUp && m_closeBoxDown) {
        m_closeBoxDown = false;
        if (m_form.m_window)
            m_form.m_window->CaptureMouse(false);
        m_form.InvalidateBufferRect(box);
        // Closes only when released over the box; releasing elsewhere cancels the press.
        if (overBox)
            m_form.Close();
    }
}

// Leave and enter handlers may free the form: callers check that it lives afterwards.
void FormInput::UpdateHover(TControl* control) {
    TComponentTracker alive(&m_form);
    // m_hover is set before the leave handler runs so a nested UpdateHover sees the new target; if
    // that nested call changed it again, the enter and cursor update here are skipped.
    if (control != m_hover) {
        TControl* old = m_hover;
        m_hover = control;
        if (old)
            old->MouseLeave();
        // A leave handler may have freed the form or moved the pointer's target away already.
        if (!alive.Alive() || m_hover != control)
            return;
        if (control) {
            control->MouseEnter();
            if (!alive.Alive())
                return;
        }
    }
    // Also reached when the hover is unchanged, so callers use it just to refresh the cursor.
    UpdateCursor();
}

void FormInput::ControlCursorChanged(TControl* control) {
    if (control == m_hover)
        UpdateHover(control);
}

// The screen's cursor, while one is set, stands over every control's.
void FormInput::UpdateCursor() {
    if (!m_form.m_window)
        return;
    // A capturing control keeps its shape while dragged over others; a Screen cursor other than
    // crDefault beats both, e.g. crHourGlass shows the wait shape over every control.
    const TControl* shape = m_capture ? m_capture : m_hover;
    const TCursor cursor = Screen->Cursor() != crDefault ? Screen->Cursor() : shape ? shape->Cursor() : crDefault;
    m_form.m_window->SetCursor(ToCursorKind(cursor));
}

void FormInput::ClientMouse(const Event& event) {
    const TRect f = m_form.FrameSize();
    // Window coordinates minus the frame thickness give client coordinates.
    const TPoint point{event.x - f.Left, event.y - f.Top};
    const bool inside = m_form.ClientRect().Contains(point);
    TControl* under = inside ? m_form.ControlAtPos(point, true) : nullptr;
    TComponentTracker formAlive(&m_form);
    // Outside the client area the hover is cleared; inside it but over no control, the form itself
    // is hovered.
    UpdateHover(under ? under : (inside ? &m_form : nullptr));
    if (!formAlive.Alive())
        return;

    // While a control holds the capture it gets every event; otherwise the control under the point
    // does, or the form.
    TControl* target = m_capture;
    if (!target) {
        TControl* enabled = m_form.ControlAtPos(point, false);
        target = enabled ? enabled : &m_form;
    }
    const TPoint origin = target->BufferOrigin();
    // Event coordinates are made relative to the target's top-left in the buffer.
    const int x = event.x - origin.X, y = event.y - origin.Y;
    const TMouseButton button = ToMouseButton(event.button);
    TShiftState shift = event.shift;
    TComponentTracker targetAlive(target);

    switch (event.type) {
    case Event::Type::MouseMove:
        target->MouseMove(shift, x, y);
        break;
    case Event::Type::MouseDown: {
        if (!m_capture && target->ControlStyle().Contains(csCaptureMouse)) {
            m_capture = target;
            if (m_form.m_window)
                m_form.m_window->CaptureMouse(true);
        }
        // Pressing a focusable windowed control other than the form focuses it first; focus
        // changes run handlers, hence the checks.
        if (TWinControl* win = target->AsWinControl(); win && win != &m_form && win->TabStop() && win->CanFocus()) {
            m_form.SetActiveControl(win);
            if (!formAlive.Alive() || !targetAlive.Alive())
                return;
        }
        // A double press needs a click count of at least 2, the left button and the same target as
        // the previous press; it sets no m_clicked, so its release raises no Click.
        const bool isDouble = event.clicks >= 2 && target == m_lastPress && button == mbLeft;
        m_lastPress = target;
        if (isDouble) {
            shift |= ssDouble;
            if (target->ControlStyle().Contains(csClickEvents))
                target->DblClick();
            if (!formAlive.Alive() || !targetAlive.Alive())
                return;
        } else if (button == mbLeft) {
            m_clicked = target;
        }
        target->MouseDown(button, shift, x, y);
        break;
    }
    case Event::Type::MouseUp: {
        if (m_capture == target) {
            m_capture = nullptr;
            if (m_form.m_window)
                m_form.m_window->CaptureMouse(false);
        }
        if (button == mbLeft && m_clicked == target) {
            m_clicked = nullptr;
            // The release must land inside the target: for a target 80 wide, a release at x 85
            // still gets MouseUp but no Click.
            if (TRect{0, 0, target->Width(), target->Height()}.Contains({x, y})) {
                if (target->ControlStyle().Contains(csClickEvents))
                    target->Click();
                if (!formAlive.Alive() || !targetAlive.Alive())
                    return;
            }
        }
        target->MouseUp(button, shift, x, y);
        if (!formAlive.Alive() || !targetAlive.Alive())
            return;
        if (button == mbRight) {
            // The nearest control up the parent chain that has a popup menu shows it, after
            // MouseUp has run.
            for (TControl* c = target; c; c = c->Parent()) {
                if (TContextMenu* menu = c->PopupMenu()) {
                    menu->Popup(event.screenX, event.screenY);
                    break;
                }
            }
        }
        break;
    }
    case Event::Type::MouseWheel: {
        // The wheel goes to the focused control rather than the one under the pointer, and bubbles
        // up the parents until one reports it handled.
        TControl* receiver = m_form.m_activeControl ? static_cast<TControl*>(m_form.m_activeControl) : target;
        for (TControl* c = receiver; c; c = c->Parent())
            if (c->MouseWheel(shift, event.wheelDelta))
                break;
        break;
    }
    default:
        break;
    }
    // Refreshes the cursor after presses and releases, since a release may have ended the capture
    // whose shape was shown.
    if (formAlive.Alive() && m_form.m_window && event.type != Event::Type::MouseMove)
        UpdateHover(m_hover);
}

void FormInput::KeyEvent(const Event& event) {
    TComponentTracker alive(&m_form);
    WORD key = WORD(event.key);
    const TShiftState shift = event.shift;
    TWinControl* target = m_form.m_activeControl;
    const bool down = event.type == Event::Type::KeyDown;
    // With key preview, or with no focused control, the form sees the key first; setting it to 0
    // consumes it.
    if (m_form.m_keyPreview || !target) {
        down ? m_form.KeyDown(key, shift) : m_form.KeyUp(key, shift);
        if (!alive.Alive() || key == 0)
            return;
    }
    // If the form's handler moved focus elsewhere, the newly focused control does not get this
    // key.
    if (target && target == m_form.m_activeControl) {
        TComponentTracker targetAlive(target);
        down ? target->KeyDown(key, shift) : target->KeyUp(key, shift);
        if (!alive.Alive() || !targetAlive.Alive() || key == 0)
            return;
        // A control that wants the key keeps it from tab navigation.
        if (down && target->WantsKey(key))
            return;
    }
    // Tab without Ctrl or Alt moves focus, backwards with Shift; only a key-down does this.
    if (down && key == VK_TAB && !(shift & (ssCtrl | ssAlt)))
        m_form.SelectNext(!(shift & ssShift));
}

void FormInput::TextEvent(const Event& event) {
    TComponentTracker alive(&m_form);
    // Typed text is held as a secret, since it may be a password.
    SecretText text = HoldableGbk(event.text);
    if (m_form.m_keyPreview) {
        std::optional<SecretText> kept =
            PassKeyPresses(text.View(), m_form, [this](char& key) { m_form.KeyPress(key); });
        // When PassKeyPresses gives nothing back, the text goes no further.
        if (!kept)
            return;
        text = std::move(*kept);
    }
    // Only the text left after the preview reaches the focused control, and only if some is left.
    if (!text.Empty() && m_form.m_activeControl)
        m_form.m_activeControl->TextInput(text);
}

void FormInput::RunMoveLoop(TPoint start) {
    if (!m_form.m_window || !m_form.m_window->Visible())
        return;
    TComponentTracker alive(&m_form);
    // The drag is relative: an origin Left of 100, a start X of 300 and the pointer at 320 put the
    // left edge at 120.
    const TRect origin = m_form.BoundsRect();
    m_form.m_window->CaptureMouse(true);
    while (true) {
        // Painting before each wait keeps the window's content current while this nested loop
        // holds up the outer one.
        m_form.PaintPending();
        Event event = platform::Current().WaitEvent();
        // Text typed while the window moves is dropped, and it may be a password.
        TSecretGuard typed(event.text);
        if (!alive.Alive())
            return;
        if (event.type == Event::Type::MouseMove || event.type == Event::Type::MouseUp) {
            m_form.SetBounds(origin.Left + event.screenX - start.X, origin.Top + event.screenY - start.Y, origin.Width(),
                      origin.Height());
            if (event.type == Event::Type::MouseUp)
                break;
        } else if (event.type == Event::Type::KeyDown && event.key == VK_ESCAPE) {
            m_form.SetBoundsRect(origin);
            break;
        } else if (!IsMouse(event.type) && event.type != Event::Type::KeyDown && event.type != Event::Type::KeyUp &&
                   event.type != Event::Type::TextInput && event.type != Event::Type::CloseRequest) {
            // During the drag, keys other than Escape, typed text, close requests and other mouse
            // events are dropped; any remaining event goes to the application as usual.
            Application->Dispatch(event);
            if (!alive.Alive())
                return;
        }
    }
    if (m_form.m_window)
        m_form.m_window->CaptureMouse(false);
}

void FormInput::ReleaseMouseCapture() {
    m_capture = nullptr;
    m_clicked = nullptr;
    m_closeBoxDown = false;
    if (m_form.m_window)
        m_form.m_window->CaptureMouse(false);
}

void FormInput::WindowHidden() {
    ReleaseMouseCapture();
    // The hover is dropped without running leave handlers.
    m_hover = nullptr;
    m_closeBoxHot = false;
}

void FormInput::ControlHidden(const TControl* control) {
    // Covers also matches a control whose destruction has begun, by its address alone.
    if (Covers(control, m_capture)) {
        m_capture = nullptr;
        if (m_form.m_window)
            m_form.m_window->CaptureMouse(false);
    }
    // These references are cleared without running any leave or click handlers.
    for (TComponentRef<TControl>* ref : {&m_hover, &m_clicked, &m_lastPress})
        if (Covers(control, *ref))
            *ref = nullptr;
}
