/*
 * Implements a top-level form, which owns its native window, a painter holding the back buffer,
 * and input routing. On top of its controls it adds a border frame, placement on screen, window
 * state, activation and focus tracking, and modal showing. At construction the form joins itself
 * as its own form and registers with the application; destruction undoes this after running
 * handlers and destroying child controls. Showing runs SetVisible, DoShow, PlaceByPosition and
 * then ShowWindow, which makes a new native window whenever its owner changes; hiding goes through
 * HideWindow. Many handler calls are followed by TComponentTracker checks, because a handler may
 * destroy the form.
 */
#include "toolkit/TCustomForm.h"

#include "graphics/TCanvas.h"
#include "text/Exception.h"
#include "toolkit/AccessibleEvents.h"
#include "toolkit/ControlCovers.h"
#include "toolkit/FormFrame.h"
#include "toolkit/TAccessibleInfo.h"
#include "toolkit/TApplication.h"
#include "toolkit/TScreen.h"

#include <algorithm>
#include <utility>

namespace {

}

// Asks every form of the application to drop its mouse capture.
void ReleaseCapture() {
    for (TCustomForm* form : Application->Forms())
        form->ReleaseMouseCapture();
}

// The form joins itself first so that controls added to it later see this form. It starts hidden
// at 320×240 and is registered with the application.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    JoinForm(this);
    TControl::SetVisible(false);
    SetBounds(0, 0, 320, 240);
    Application->AddForm(this);
}

// OnDestroy runs before the modal stack entry and the child controls go. The buffer is released
// before the window is reset, as in EnsureWindow, and joining nullptr last clears the form link of
// the whole tree.
TCustomForm::~TCustomForm() {
    Destroying();
    DoDestroy();
    if (m_modal)
        Application->PopModal(this);
    DestroyControls();
    m_painter.ReleaseBuffer();
    m_window.reset();
    Application->RemoveForm(this);
    TWinControl::JoinForm(nullptr);
}

void TCustomForm::DoCreate() {
    // OnCreate runs at most once. An Exception thrown by the handler is passed to the application
    // and does not escape.
    if (m_created)
        return;
    m_created = true;
    try {
        if (OnCreate)
            OnCreate(this);
    } catch (const Exception& error) {
        Application->HandleException(error);
    }
}

void TCustomForm::DoDestroy() {
    // The handler is cleared before it runs, so OnDestroy fires at most once even if DoDestroy is
    // called again.
    if (TNotifyEvent handler = std::exchange(OnDestroy, nullptr))
        handler(this);
}

TRect TCustomForm::FrameSize() const {
    return FormFrame::Size(m_borderStyle);
}

void TCustomForm::Paint(TCanvas& canvas) {
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
}

// The back buffer spans the whole window, so the client's (0, 0) lies inside the frame.
TPoint TCustomForm::BufferOrigin() const {
    const TRect f = FrameSize();
    return {f.Left, f.Top};
}

TRect TCustomForm::VisibleBufferRect() const {
    const TPoint origin = BufferOrigin();
    return ::Bounds(origin.X, origin.Y, ClientWidth(), ClientHeight());
}

TRect TCustomForm::ClientRect() const {
    const TRect f = FrameSize();
    // For example, a frame of 4, 30, 4, 4 on 320×240 bounds gives a 312×206 client. A form smaller
    // than its frame gets zero rather than a negative size.
    return {0, 0, std::max(Width() - f.Left - f.Right, 0), std::max(Height() - f.Top - f.Bottom, 0)};
}

// The outer width is the client width plus the left and right frame edges.
void TCustomForm::SetClientWidth(int value) {
    const TRect f = FrameSize();
    SetWidth(value + f.Left + f.Right);
}

void TCustomForm::SetClientHeight(int value) {
    const TRect f = FrameSize();
    SetHeight(value + f.Top + f.Bottom);
}

TPoint TCustomForm::ClientOrigin() const {
    const TRect f = FrameSize();
    // A form's Left and Top are screen coordinates, so only the frame offset is added.
    return {Left() + f.Left, Top() + f.Top};
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == m_borderStyle)
        return;
    // The client size is kept across the style change: the outer size is recomputed from the new
    // frame, children are re-laid out, and the whole buffer is repainted because the frame drawing
    // changed.
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    m_borderStyle = value;
    const TRect f = FrameSize();
    SetBounds(Left(), Top(), clientWidth + f.Left + f.Right, clientHeight + f.Top + f.Bottom);
    Realign();
    InvalidateBufferRect({0, 0, Width(), Height()});
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    // Keeps the native window's bounds in step with the form once the window exists.
    if (m_window)
        m_window->SetBounds(BoundsRect());
}

double TCustomForm::Scale() const {
    // Uses the window's scale, else the platform's scale, else 1.0.
    if (m_window)
        return m_window->Scale();
    return platform::Installed() ? platform::Current().Scale() : 1.0;
}

void TCustomForm::Resized() {
    TWinControl::Resized();
    m_painter.Resized();
}

void TCustomForm::TextChanged() {
    // The caption appears both in the native title and in the frame caption drawn into the buffer.
    if (m_window)
        m_window->SetTitle(GbkToUtf8(Caption()));
    InvalidateBufferRect(FormFrame::CaptionRect(m_borderStyle, Width()));
}

void TCustomForm::SetWindowState(TWindowState value) {
    if (value == m_windowState)
        return;
    const TWindowState old = m_windowState;
    m_windowState = value;
    if (value == wsMaximized) {
        // The bounds before maximizing are saved so that returning to wsNormal restores them.
        // Going to normal from minimized leaves the bounds alone, and minimizing minimizes the
        // whole application.
        m_normalBounds = BoundsRect();
        const TRect area = Screen->WorkAreaRect();
        SetBounds(area.Left, area.Top, area.Width(), area.Height());
    } else if (value == wsNormal) {
        if (old == wsMaximized)
            SetBoundsRect(m_normalBounds);
    } else {
        Application->Minimize();
    }
}

void TCustomForm::SetVisible(bool value) {
    const bool onScreen = m_window && m_window->Visible();
    // Returns early only when the flag and the native window agree, so a form flagged visible
    // whose window is hidden is shown again. OnHide runs while the flag is still set.
    if (value == Visible() && value == onScreen)
        return;
    if (value) {
        TControl::SetVisible(true);
        DoShow();
        PlaceByPosition();
        ShowWindow();
    } else {
        // Hiding a modal form ends its loop, which would otherwise wait for a hidden window.
        if (m_modal && m_modalResult == mrNone)
            m_modalResult = mrCancel;
        if (OnHide)
            OnHide(this);
        HideWindow();
        TControl::SetVisible(false);
    }
}

void TCustomForm::DoShow() {
    if (OnShow)
        OnShow(this);
}

void TCustomForm::PlaceByPosition() {
    // poDesigned leaves the bounds alone. poScreenCenter centers on the full screen area;
    // poMainFormCenter centers on a visible main form other than this one, else on the work area.
    // For example, a 1920×1040 work area and a 320×240 form give left 800 and top 400.
    if (m_position == poDesigned)
        return;
    TRect area = m_position == poScreenCenter ? platform::Current().ScreenArea() : Screen->WorkAreaRect();
    if (m_position == poMainFormCenter) {
        TCustomForm* main = Application->MainForm();
        if (main && main != this && main->Visible())
            area = main->BoundsRect();
    }
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(),
              Height());
}

void TCustomForm::EnsureWindow() {
    // The window is reused only while the owner handle the application picks stays the same.
    // Otherwise the buffer and the window are discarded, and a popup or top-level window is made
    // for the new owner.
    const platform::NativeHandle owner = Application->WindowOwnerFor(this);
    if (m_window && m_windowOwner == owner)
        return;
    m_painter.ReleaseBuffer();
    m_window.reset();
    m_windowOwner = owner;
    m_window = platform::Current().NewWindow(
        m_popupWindow ? platform::WindowKind::Popup : platform::WindowKind::TopLevel, m_windowOwner);
}

void TCustomForm::ShowWindow() {
    EnsureWindow();
    m_window->SetTitle(GbkToUtf8(Caption()));
    m_window->SetBounds(BoundsRect());
    m_window->Show();
    // The whole form is invalidated and painted before returning, so it appears with its content.
    // Popup windows are never activated.
    InvalidateBufferRect({0, 0, Width(), Height()});
    PaintPending();
    AccessibleWindowShown(*this);
    if (!m_popupWindow)
        Application->ActivateForm(this);
}

void TCustomForm::HideWindow() {
    // Input routing is told first, then text input stops and the window hides; the application and
    // accessibility are told even when no window exists.
    m_input.WindowHidden();
    if (m_window) {
        m_window->StopTextInput();
        m_window->Hide();
    }
    Application->DeactivateForm(this);
    AccessibleWindowHidden(*this);
}

void TCustomForm::Close() {
    // A modal form only sets mrCancel, and its modal loop then runs OnClose. Otherwise OnClose may
    // change the action; only caHide hides the form, and any other action leaves it as it is.
    if (m_modal) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caHide)
        Hide();
}

TModalResult TCustomForm::ShowModal() {
    // A form that is already modal or visible is refused. Cleanup runs however ShowModal exits,
    // but only while the form is still alive.
    if (m_modal || (m_window && m_window->Visible()))
        throw Exception("Cannot make a visible window modal");
    TComponentTracker alive(this);
    m_modal = true;
    Application->PushModal(this);
    // Ends the modal state however the loop is left, an escaping exception included.
    struct Cleanup {
        TCustomForm* form;
        TComponentTracker& alive;
        ~Cleanup() {
            if (!alive.Alive())
                return;
            form->m_modal = false;
            Application->PopModal(form);
            form->SetVisible(false);
        }
    } cleanup{this, alive};
    // A modal loop cancels any mouse capture: the release will not reach the capturing control.
    ReleaseCapture();
    SetVisible(true);
    m_modalResult = mrNone;
    ModalLoop();
    // Returns mrCancel when the form was destroyed during the loop.
    return alive.Alive() ? m_modalResult : mrCancel;
}

// Handles one message per pass. Once a modal result is set, OnClose may answer caNone to reset the
// result and keep looping; destruction of the form ends the loop at once.
void TCustomForm::ModalLoop() {
    TComponentTracker alive(this);
    while (true) {
        Application->HandleMessage();
        if (!alive.Alive())
            return;
        if (m_modalResult == mrNone)
            continue;
        TCloseAction action = caHide;
        if (OnClose)
            OnClose(this, action);
        if (!alive.Alive())
            return;
        if (action != caNone)
            return;
        m_modalResult = mrNone;
    }
}

void TCustomForm::Activate() {
    // m_active is set before SelectFirst, so SetActiveControl announces the focus it sets itself.
    // A form that is already active still picks a first control when none has focus, but raises
    // nothing else.
    const bool wasActive = m_active;
    m_active = true;
    const bool hadFocus = m_activeControl;
    if (!hadFocus)
        SelectFirst();
    if (wasActive)
        return;
    // Focus that SelectFirst set has been announced already.
    if (hadFocus || !m_activeControl)
        AccessibleFocusChanged(hadFocus ? static_cast<TControl&>(*m_activeControl.Get()) : *this);
    // The caption area is repainted because its drawing depends on activation.
    InvalidateBufferRect(FormFrame::CaptionRect(m_borderStyle, Width()));
    if (OnActivate)
        OnActivate(this);
}

void TCustomForm::Deactivate() {
    // A form that is already inactive raises nothing.
    if (!m_active)
        return;
    m_active = false;
    InvalidateBufferRect(FormFrame::CaptionRect(m_borderStyle, Width()));
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    // The form itself, or a control not inside it, is refused. While loading, only the field is
    // set, with no events.
    if (control == m_activeControl)
        return;
    if (control && (control == this || !ContainsControl(control)))
        throw Exception("The control is not on this form");
    if (ComponentState().Contains(csLoading)) {
        m_activeControl = control;
        return;
    }
    TComponentTracker alive(this);
    if (TWinControl* old = m_activeControl) {
        m_activeControl = nullptr;
        old->Invalidate();
        if (m_window)
            m_window->StopTextInput();
        old->DoExit();
        // The old control's DoExit may destroy the form or pick another active control; either
        // ends this call.
        if (!alive.Alive() || m_activeControl)
            return;
    }
    m_activeControl = control;
    if (control) {
        control->Invalidate();
        control->DoEnter();
        // Focus is announced only if the form is active and the control still holds focus after
        // DoEnter.
        if (alive.Alive() && m_active && m_activeControl == control)
            AccessibleFocusChanged(*control);
    }
}

void TCustomForm::SelectFirst() {
    // A null start with forward = true gives the first control in tab order.
    if (TWinControl* first = FindNextControl(nullptr, true))
        SetActiveControl(first);
}

void TCustomForm::SelectNext(bool forward) {
    TWinControl* next = FindNextControl(m_activeControl, forward);
    // Nothing changes when no other control is found.
    if (next && next != m_activeControl)
        SetActiveControl(next);
}

void TCustomForm::ControlHidden(TControl* control) {
    // When the hidden control is, or contains, the focused control, focus is dropped without
    // DoExit or DoEnter.
    if (Covers(control, m_activeControl)) {
        m_activeControl = nullptr;
        if (m_window)
            m_window->StopTextInput();
    }
    m_input.ControlHidden(control);
}

std::intptr_t TCustomForm::Perform(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    // The low four bits of wParam are masked off before comparing with SC_MOVE, which starts
    // moving the form with the pointer.
    if (message == WM_SYSCOMMAND && (unsigned(wParam) & 0xFFF0u) == SC_MOVE) {
        m_input.MoveWithPointer();
        return 0;
    }
    return TWinControl::Perform(message, wParam, lParam);
}

void TCustomForm::DescribeAccessible(TAccessibleInfo& info) const {
    // Forms are never ignored: they appear as dialogs named by their caption, with a modal form
    // flagged as modal.
    info.role = platform::AccessibleRole::Dialog;
    info.ignored = false;
    info.name = Caption();
    if (m_modal)
        info.state |= platform::asModal;
}
