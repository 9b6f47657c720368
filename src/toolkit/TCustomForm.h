#pragma once
#include "graphics/TBitmap.h"
#include "platform/Platform.h"
#include "toolkit/FormInput.h"
#include "toolkit/FormPainter.h"
#include "toolkit/TComponentRef.h"
#include "toolkit/TWinControl.h"

#include <functional>
#include <memory>

using TCloseEvent = std::function<void(TComponent* Sender, TCloseAction& Action)>;

// A top-level window. Left/Top/Width/Height are the outer bounds on the screen; the frame (a
// caption bar and borders that the form draws itself, none for bsNone) surrounds the client area,
// in whose coordinates the children lie. Every control of the form paints into one back buffer,
// which is presented in one transfer.
class TCustomForm : public TWinControl, private FormSeam {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    const char* ClassName() const override { return "TCustomForm"; }
    TCustomForm* AsForm() override { return this; }
    const TCustomForm* AsForm() const override { return this; }

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    // Keeps the client size; the outer size follows the new frame.
    void SetBorderStyle(TFormBorderStyle value);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition value) { m_position = value; }
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool value) { m_keyPreview = value; }
    TWindowState WindowState() const { return m_windowState; }
    // wsMaximized: the work area (offered to OnCanResize); wsNormal gives back the bounds the form
    // had before; wsMinimized minimises the application.
    void SetWindowState(TWindowState value);

    TRect ClientRect() const override;
    void SetClientWidth(int value) override;
    void SetClientHeight(int value) override;
    TPoint ClientOrigin() const override;
    // The frame's thickness on each side (Left, Top, Right, Bottom).
    TRect FrameSize() const;

    // Shows the form and runs a modal loop until ModalResult is not mrNone; returns it. Input to
    // every other window of the toolkit is refused meanwhile. Loops nest.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return m_modalResult; }
    // A non-zero value ends the modal loop once the current event has been handled.
    void SetModalResult(TModalResult value) { m_modalResult = value; }
    bool Modal() const { return m_modal; }
    // A modal form ends with mrCancel; a modeless one is hidden (after OnClose).
    void Close();
    void SetVisible(bool value) override;
    void SetBounds(int left, int top, int width, int height) override;
    bool Active() const { return m_active; }

    TWinControl* ActiveControl() const override { return m_activeControl; }
    // Moves the focus (exit handling of the old control, enter of the new); nullptr removes it.
    void SetActiveControl(TWinControl* control) override;
    // Focuses the first focusable control in tab order.
    void SelectFirst();
    // Moves the focus to the next (or previous) tab stop.
    void SelectNext(bool forward);

    // Called by CreateForm once the design has been read: runs OnCreate. A form class that must
    // finish its own set-up after that overrides it and calls it first.
    virtual void AfterConstruction() { DoCreate(); }
    // Runs OnCreate once; an Exception from it is shown by Application->HandleException and the
    // form still completes.
    void DoCreate();
    // Runs OnDestroy once: for a form made by CreateForm before its class is destroyed, otherwise
    // from the form's own destructor.
    void DoDestroy();
    std::intptr_t Perform(unsigned message, std::intptr_t wParam, std::intptr_t lParam) override;
    // A dialog named by its caption.
    void DescribeAccessible(TAccessibleInfo& info) const override;

    // The back buffer (outer size, in pixels at Scale()) and the native window (created when first shown).
    const TBitmap& BackBuffer() { return m_painter.BackBuffer(); }
    // Pixels per unit: the window's scale, before it exists the screen's.
    double Scale() const;
    platform::Window* NativeWindow() const { return m_window.get(); }
    // Paints the invalidated area and presents it.
    void PaintPending() override { m_painter.PaintPending(); }
    bool HasPendingPaint() const { return m_painter.HasPending(); }

    // Routes one platform event of this form's window to the controls.
    void HandleEvent(const platform::Event& event) { m_input.HandleEvent(event); }
    // The control the pointer is over, the one holding the mouse capture (nullptr when none).
    TControl* HoverControl() const { return m_input.Hover(); }
    TControl* CaptureControl() const { return m_input.Capture(); }
    void ReleaseMouseCapture() { m_input.ReleaseMouseCapture(); }
    // Shows the cursor of the control under the pointer, or the screen's cursor while one is set.
    void UpdateCursor() { m_input.UpdateCursor(); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;

protected:
    friend class TControl;
    friend class TWinControl;
    friend class TApplication;
    friend class FormInput;
    friend class FormPainter;

    void Paint(TCanvas& canvas) override;
    void TextChanged() override;
    void Resized() override;
    virtual void DoShow();
    virtual void Activate();
    virtual void Deactivate();
    // Popup forms (drop-down lists, menus) are popup windows that do not take the focus.
    void SetPopupWindow(bool value) { m_popupWindow = value; }
    bool PopupWindow() const { return m_popupWindow; }
    // A click outside a modal popup, or the loss of activation, dismisses it.
    virtual void DismissPopup() { SetModalResult(mrCancel); }

    void InvalidateBufferRect(const TRect& rect) override { m_painter.Invalidate(rect); }
    // Lets go of the control and of every control inside it: the focus, the pointer, the capture.
    void ControlHidden(TControl* control) override;
    TPoint BufferOrigin() const override;
    TRect VisibleBufferRect() const override;
    // A form is always its own form.
    void JoinForm(FormSeam*) override { TWinControl::JoinForm(this); }

private:
    TCustomForm& SeamForm() override { return *this; }
    bool WindowShowing() const override { return m_window && m_window->Visible(); }
    void ControlCursorChanged(TControl* control) override { m_input.ControlCursorChanged(control); }

    void EnsureWindow();
    void ShowWindow();
    void HideWindow();
    void PlaceByPosition();
    void ModalLoop();

    std::unique_ptr<platform::Window> m_window;
    FormInput m_input{*this};
    FormPainter m_painter{*this};
    platform::NativeHandle m_windowOwner = 0;
    TFormBorderStyle m_borderStyle = bsSingle;
    TPosition m_position = poDesigned;
    bool m_keyPreview = false;
    TWindowState m_windowState = wsNormal;
    TRect m_normalBounds{};
    TModalResult m_modalResult = mrNone;
    bool m_modal = false;
    bool m_active = false;
    bool m_popupWindow = false;
    bool m_created = false;
    TComponentRef<TWinControl> m_activeControl;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
    const char* ClassName() const override { return "TForm"; }
};

// Releases the toolkit's mouse capture, as before the classic window move.
void ReleaseCapture();
