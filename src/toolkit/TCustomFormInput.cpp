// Input routing of a form: the frame (caption bar, close box, move), mouse capture, pointer
// enter/leave, click synthesis, keys with key preview and tab order, and typed text.
#include "toolkit/TCustomForm.h"

#include "text/SecretConversion.h"
#include "text/SecureWipe.h"
#include "toolkit/FormFrame.h"
#include "toolkit/KeyPresses.h"
#include "toolkit/TApplication.h"
#include "toolkit/TContextMenu.h"
#include "toolkit/TScreen.h"

using platform::Event;

namespace {

// Left, None and any value outside the switch all give mbLeft, so an event with no button reports
// mbLeft.
TMouseButton ToMouseButton(platform::MouseButton button) {
    switch (button) {
    case platform::MouseButton::Right: return mbRight;
    case platform::MouseButton::Middle: return mbMiddle;
    case platform::MouseButton::Left:
    case platform::MouseButton::None: return mbLeft;
    }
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

// MouseLeave is not counted here, so it goes through the switch in HandleEvent instead of the
// frame and client split.
bool IsMouse(Event::Type type) {
    return type == Event::Type::MouseMove || type == Event::Type::MouseDown || type == Event::Type::MouseUp ||
           type == Event::Type::MouseWheel;
}

}

// Mouse events are split by where they land. While the close box is held, or outside the client
// area with no control holding the capture, they go to the frame; otherwise they go to the client,
// even off the client while a capture is held. Other events are routed by type.
void TCustomForm::HandleEvent(const Event& event) {
    TComponentTracker alive(this);
    if (IsMouse(event.type)) {
        // Kept so that an SC_MOVE system command in Perform can start the move loop from the last
        // pointer position.
        m_lastScreenPoint = {event.screenX, event.screenY};
        const TRect f = FrameSize();
        // The client rectangle in window coordinates: a frame with Left 4 and Top 24 around a 200
        // x 100 client gives 4,24 to 204,124.
        const TRect client = ::Bounds(f.Left, f.Top, ClientWidth(), ClientHeight());
        const bool overClient = client.Contains({event.x, event.y});
        if (m_closeBoxDown || (!m_capture && !overClient))
            FrameMouse(event);
        else
            ClientMouse(event);
        return;
    }
    switch (event.type) {
    case Event::Type::MouseLeave:
        UpdateHover(nullptr);
        // The old control's leave handler may have freed the form.
        if (!alive.Alive())
            return;
        if (m_closeBoxHot) {
            m_closeBoxHot = false;
            InvalidateBufferRect(FormFrame::CloseBoxRect(m_borderStyle, Width()));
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
        Close();
        break;
    case Event::Type::Activate:
        // Popup windows do not take activation, so the application's active form stays as it is.
        if (!m_popupWindow)
            Application->ActivateForm(this);
        break;
    case Event::Type::Deactivate:
        Application->DeactivateForm(this);
        break;
    case Event::Type::Expose:
        // The whole window, frame included, is repainted.
        InvalidateBufferRect({0, 0, Width(), Height()});
        break;
    case Event::Type::LockChange:
        // The change is passed only to the focused control.
        if (m_activeControl)
            m_activeControl->KeyboardLocksChanged();
        break;
    default:
        break;
    }
}

// The frame has no hover control, so a client control under the pointer gets its leave first.
// Pressing the close box captures the mouse; releasing over it closes the form, releasing
// elsewhere only lets go. A press on the caption starts the move loop.
void TCustomForm::FrameMouse(const Event& event) {
    TComponentTracker alive(this);
    UpdateHover(nullptr);
    if (!alive.Alive())
        return;
    const TRect box = FormFrame::CloseBoxRect(m_borderStyle, Width());
    const bool overBox = box.Contains({event.x, event.y});
    if (overBox != m_closeBoxHot) {
        m_closeBoxHot = overBox;
        // PaintFrame draws the box as pressed only when it is both down and hot, so a hot change
        // needs a repaint only while the box is down.
        if (m_closeBoxDown)
            InvalidateBufferRect(box);
    }
    // Events of any other button stop here, after the hot state has been updated.
    if (event.button != platform::MouseButton::Left)
        return;
    if (event.type == Event::Type::MouseDown) {
        if (overBox) {
            m_closeBoxDown = true;
            // The capture keeps the release coming to this window when the pointer has left it, so
            // the box is always let go.
            if (m_window)
                m_window->CaptureMouse(true);
            InvalidateBufferRect(box);
        } else if (FormFrame::CaptionRect(m_borderStyle, Width()).Contains({event.x, event.y})) {
            // Blocks until the move ends or is cancelled.
            RunMoveLoop({event.screenX, event.screenY});
        }
    } else if (event.type == Event::Type::MouseUp && m_closeBoxDown) {
        m_closeBoxDown = false;
        if (m_window)
            m_window->CaptureMouse(false);
        InvalidateBufferRect(box);
        if (overBox)
            Close();
    }
}

// Leave and enter handlers may free the form: callers check that it lives afterwards.
void TCustomForm::UpdateHover(TControl* control) {
    // When the control is unchanged the cursor is still refreshed; ControlCursorChanged and
    // ClientMouse rely on this.
    TComponentTracker alive(this);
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
    UpdateCursor();
}

void TCustomForm::ControlCursorChanged(TControl* control) {
    // A cursor change of a control that is not under the pointer needs no update.
    if (control == m_hover)
        UpdateHover(control);
}

// The screen's cursor, while one is set, stands over every control's.
void TCustomForm::UpdateCursor() {
    if (!m_window)
        return;
    // While a control holds the capture its cursor is shown, even with the pointer away from it.
    const TControl* shape = m_capture ? m_capture : m_hover;
    const TCursor cursor = Screen->Cursor() != crDefault ? Screen->Cursor() : shape ? shape->Cursor() : crDefault;
    m_window->SetCursor(ToCursorKind(cursor));
}

void TCustomForm::ClientMouse(const Event& event) {
    const TRect f = FrameSize();
    // Client coordinates: an event at 50,40 with a frame of Left 4 and Top 24 gives 46,16.
    const TPoint point{event.x - f.Left, event.y - f.Top};
    const bool inside = ClientRect().Contains(point);
    TControl* under = inside ? ControlAtPos(point, true) : nullptr;
    TComponentTracker formAlive(this);
    // The pointer over bare client area hovers the form itself; outside the client nothing is
    // hovered.
    UpdateHover(under ? under : (inside ? this : nullptr));
    if (!formAlive.Alive())
        return;

    TControl* target = m_capture;
    if (!target) {
        TControl* enabled = ControlAtPos(point, false);
        target = enabled ? enabled : this;
    }
    // The event is made relative to the target by subtracting its buffer origin.
    const TPoint origin = target->BufferOrigin();
    const int x = event.x - origin.X, y = event.y - origin.Y;
    const TMouseButton button = ToMouseButton(event.button);
    TShiftState shift = event.shift;
    TComponentTracker targetAlive(target);

    switch (event.type) {
    case Event::Type::MouseMove:
        target->MouseMove(shift, x, y);
        break;
    case Event::Type::MouseDown: {
        // A capture starts only on a press while none is held, and only for csCaptureMouse
        // controls; the same target's release ends it.
        if (!m_capture && target->ControlStyle().Contains(csCaptureMouse)) {
            m_capture = target;
            if (m_window)
                m_window->CaptureMouse(true);
        }
        // A tab-stop control is focused before it sees its MouseDown; the form itself never
        // becomes the active control. Exit and enter handlers may free the form or the target.
        if (TWinControl* win = target->AsWinControl(); win && win != this && win->TabStop() && win->CanFocus()) {
            SetActiveControl(win);
            if (!formAlive.Alive() || !targetAlive.Alive())
                return;
        }
        // A double click needs a left press on the same target as the last press. It fires
        // DblClick and sets ssDouble but does not arm m_clicked, so the release after it gives no
        // Click.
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
            if (m_window)
                m_window->CaptureMouse(false);
        }
        // A Click needs a left release on the control that took the left press, inside its bounds:
        // a 75 x 25 button released at 80,10 gets MouseUp but no Click.
        if (button == mbLeft && m_clicked == target) {
            m_clicked = nullptr;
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
            // The nearest popup menu, from the target up through its parents, is shown at the
            // pointer.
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
        // The wheel goes to the focused control first, then up its parents until one reports it
        // handled.
        TControl* receiver = m_activeControl ? static_cast<TControl*>(m_activeControl) : target;
        for (TControl* c = receiver; c; c = c->Parent())
            if (c->MouseWheel(shift, event.wheelDelta))
                break;
        break;
    }
    default:
        break;
    }
    if (formAlive.Alive() && m_window && event.type != Event::Type::MouseMove)
        UpdateHover(m_hover);
}

// With KeyPreview, or with no focused control, the form sees the key first, and setting it to 0
// consumes it. The focused control gets it next, then Tab without Ctrl or Alt moves the focus,
// backwards with Shift.
void TCustomForm::KeyEvent(const Event& event) {
    TComponentTracker alive(this);
    WORD key = WORD(event.key);
    const TShiftState shift = event.shift;
    TWinControl* target = m_activeControl;
    const bool down = event.type == Event::Type::KeyDown;
    if (m_keyPreview || !target) {
        down ? KeyDown(key, shift) : KeyUp(key, shift);
        if (!alive.Alive() || key == 0)
            return;
    }
    // The form's handler may have moved the focus; the key then goes to no control.
    if (target && target == m_activeControl) {
        TComponentTracker targetAlive(target);
        down ? target->KeyDown(key, shift) : target->KeyUp(key, shift);
        if (!alive.Alive() || !targetAlive.Alive() || key == 0)
            return;
        // Keys the control wants, such as an edit's arrows, skip the Tab handling below.
        if (down && target->WantsKey(key))
            return;
    }
    // Only a key-down of Tab moves the focus, never a key-up.
    if (down && key == VK_TAB && !(shift & (ssCtrl | ssAlt)))
        SelectNext(!(shift & ssShift));
}

void TCustomForm::TextEvent(const Event& event) {
    TComponentTracker alive(this);
    // Typed text is held as SecretText from here on.
    SecretText text = HoldableGbk(event.text);
    if (m_keyPreview) {
        std::optional<SecretText> kept = PassKeyPresses(text.View(), *this, [this](char& key) { KeyPress(key); });
        // When PassKeyPresses yields nothing, no text reaches the focused control.
        if (!kept)
            return;
        text = std::move(*kept);
    }
    if (!text.Empty() && m_activeControl)
        m_activeControl->TextInput(text);
}

std::intptr_t TCustomForm::Perform(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    // The low four bits of an SC_ command are masked off before comparing. The move starts from
    // the pointer position that HandleEvent last recorded.
    if (message == WM_SYSCOMMAND && (unsigned(wParam) & 0xFFF0u) == SC_MOVE) {
        RunMoveLoop(m_lastScreenPoint);
        return 0;
    }
    return TWinControl::Perform(message, wParam, lParam);
}

// Moves the window with the pointer until a release, or until Escape puts it back. With Left 100
// and a start at screen x 300, a pointer at 350 gives Left 150. Other input is dropped; non-input
// events are dispatched so other windows keep working.
void TCustomForm::RunMoveLoop(TPoint start) {
    if (!m_window || !m_window->Visible())
        return;
    TComponentTracker alive(this);
    const TRect origin = BoundsRect();
    m_window->CaptureMouse(true);
    while (true) {
        // Painting before each wait shows what the moves exposed.
        PaintPending();
        Event event = platform::Current().WaitEvent();
        // Text typed while the window moves is dropped, and it may be a password.
        TSecretGuard typed(event.text);
        if (!alive.Alive())
            return;
        if (event.type == Event::Type::MouseMove || event.type == Event::Type::MouseUp) {
            // The release also sets the final position before the loop ends.
            SetBounds(origin.Left + event.screenX - start.X, origin.Top + event.screenY - start.Y, origin.Width(),
                      origin.Height());
            if (event.type == Event::Type::MouseUp)
                break;
        } else if (event.type == Event::Type::KeyDown && event.key == VK_ESCAPE) {
            SetBoundsRect(origin);
            break;
        } else if (!IsMouse(event.type) && event.type != Event::Type::KeyDown && event.type != Event::Type::KeyUp &&
                   event.type != Event::Type::TextInput && event.type != Event::Type::CloseRequest) {
            Application->Dispatch(event);
            if (!alive.Alive())
                return;
        }
    }
    if (m_window)
        m_window->CaptureMouse(false);
}
