/*
 * Draws and drives a push button. Mouse handlers track whether the left button is held and whether
 * the pointer is over it, and Paint shows the face sunk only while both hold. Click hands
 * ModalResult to the form before the base class raises OnClick.
 */
#include "controls/TButton.h"

#include "graphics/TCanvas.h"
#include "toolkit/Bevel.h"
#include "toolkit/TCustomForm.h"

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    // The default size is 75 by 25 pixels.
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::SetDefault(bool value) {
    if (m_default == value)
        return;
    m_default = value;
    Invalidate();
}

void TButton::Click() {
    TComponentTracker alive(this);
    if (TCustomForm* form = Form(); form && m_modalResult != mrNone)
        form->SetModalResult(m_modalResult);
    TWinControl::Click();
}

void TButton::KeyDown(WORD& key, TShiftState shift) {
    TComponentTracker alive(this);
    TWinControl::KeyDown(key, shift);
    // The base handler runs first and may destroy the button or clear the key; only a button that
    // survives with Space or Enter still set clicks, and the key is consumed.
    if (alive.Alive() && (key == VK_SPACE || key == VK_RETURN)) {
        key = 0;
        Click();
    }
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        m_pressed = m_pointerIn = true;
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
    const bool in = TRect{0, 0, Width(), Height()}.Contains({x, y});
    // Repaints only when the pointer crosses the edge while the button is held.
    if (m_pressed && in != m_pointerIn) {
        m_pointerIn = in;
        Invalidate();
    }
    TWinControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && m_pressed) {
        m_pressed = false;
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TButton::Paint(TCanvas& canvas) {
    TRect rect = ClientRect();
    const bool down = m_pressed && m_pointerIn;
    canvas.Brush.Color = Color();
    canvas.FillRect(rect);
    if (Focused() || m_default) {
        // The focused or default button carries an extra dark ring, as the classic one does.
        Frame3D(canvas, rect, cl3DDkShadow, cl3DDkShadow);
    }
    rect = DrawButtonEdge(canvas, rect, down);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.SetColor(Enabled() ? Font().Color() : clGrayText);
    // The caption moves one pixel down and right with the face while pressed.
    canvas.TextRect(down ? rect.Offset(1, 1) : rect, Caption(), TTextAlign::Center, true);
}
