/*
 * Implements a drop-down list box whose height is fixed by the item height and whose value is an
 * index into its own items. Select is the one path that raises OnChange; SetItemIndex changes the
 * index silently and throws on a bad one. Keys, the wheel and a left click either step the
 * selection through Select or call DropDown. DropDown shows a TComboDropDown modally and selects
 * the picked item when it ends with mrOk.
 */
#include "controls/TComboBox.h"

#include "controls/ComboDropDown.h"
#include "controls/ItemRow.h"
#include "graphics/TCanvas.h"
#include "text/Exception.h"
#include "toolkit/AccessibleEvents.h"
#include "toolkit/Bevel.h"

namespace {

constexpr int kButtonWidth = 16;
constexpr int kChrome = 8;   // the border and the margin around the item row

}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 145, m_itemHeight + kChrome);
    m_items.OnChange = [this](TStrings&) {
        // Keeps the index valid when items are removed: it falls back to -1, without raising
        // OnChange.
        if (m_itemIndex >= m_items.Count())
            m_itemIndex = -1;
        Invalidate();
    };
}

void TComboBox::SetBounds(int left, int top, int width, int height) {
    // The requested height is always replaced by the item height plus kChrome.
    TWinControl::SetBounds(left, top, width, m_itemHeight + kChrome);
}

void TComboBox::SetItemHeight(int value) {
    // Zero and negative heights are ignored.
    if (value <= 0 || value == m_itemHeight)
        return;
    m_itemHeight = value;
    SetBounds(Left(), Top(), Width(), Height());
    Invalidate();
}

void TComboBox::SetItemIndex(int value) {
    // -1 is allowed and clears the choice.
    if (value < -1 || value >= m_items.Count())
        throw Exception("List index out of bounds (" + std::to_string(value) + ")");
    if (value == m_itemIndex)
        return;
    m_itemIndex = value;
    Invalidate();
    AccessibleValueChanged(*this);
}

AnsiString TComboBox::Text() const {
    return m_itemIndex >= 0 ? m_items[m_itemIndex] : AnsiString();
}

void TComboBox::Select(int index) {
    if (m_items.Count() == 0)
        return;
    // Steps past the ends stop there: index 0 with Up asks for -1, which is clamped back to 0, so
    // nothing changes.
    index = std::clamp(index, 0, m_items.Count() - 1);
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    Invalidate();
    AccessibleValueChanged(*this);
    if (OnChange)
        OnChange(this);
}

void TComboBox::DropDown() {
    // Re-entry while the list is open, or a box with no form, does nothing.
    if (m_droppedDown || !Form())
        return;
    TComponentTracker alive(this);
    if (OnDropDown)
        OnDropDown(this);
    // OnDropDown may have destroyed the box.
    if (!alive.Alive())
        return;
    if (CanFocus() && !Focused())
        SetFocus();
    TComboDropDown list(*this);
    m_droppedDown = true;
    Invalidate();
    const TModalResult result = list.ShowModal();
    // If the box was destroyed while the list was open, no member may be touched.
    if (!alive.Alive())
        return;
    m_droppedDown = false;
    Invalidate();
    if (result == mrOk && list.Picked() >= 0)
        Select(list.Picked());
}

bool TComboBox::WantsKey(WORD key) const {
    return key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END || key == VK_F4;
}

void TComboBox::KeyDown(WORD& key, TShiftState shift) {
    TComponentTracker alive(this);
    TWinControl::KeyDown(key, shift);
    if (!alive.Alive())
        return;
    if ((key == VK_DOWN && (shift & ssAlt)) || key == VK_F4) {
        DropDown();
        return;
    }
    switch (key) {
    case VK_UP: Select(m_itemIndex - 1); break;
    case VK_DOWN: Select(m_itemIndex + 1); break;
    case VK_HOME: Select(0); break;
    case VK_END: Select(m_items.Count() - 1); break;
    default: break;
    }
}

bool TComboBox::MouseWheel(TShiftState shift, int wheelDelta) {
    // With no selection, any wheel turn picks item 0; otherwise the selection moves by wheelDelta
    // items, up for a positive delta: index 3 with delta 1 gives 2.
    if (wheelDelta != 0)
        Select(m_itemIndex < 0 ? 0 : m_itemIndex - wheelDelta);
    return true;
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TComponentTracker alive(this);
    TWinControl::MouseDown(button, shift, x, y);
    if (alive.Alive() && button == mbLeft)
        DropDown();
}

void TComboBox::Paint(TCanvas& canvas) {
    const TRect inner = DrawSunkenEdge(canvas, ClientRect());
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = Enabled() ? Color() : clBtnFace;
    canvas.FillRect(inner);

    TRect button{inner.Right - kButtonWidth, inner.Top, inner.Right, inner.Bottom};
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(button);
    const TRect face = DrawButtonEdge(canvas, button, m_droppedDown);
    // The arrow: a 7-pixel-wide triangle pointing down, centred on the button face.
    canvas.Pen.Color = Enabled() ? clBtnText : clGrayText;
    const int shift = m_droppedDown ? 1 : 0;
    const int cx = face.Left + face.Width() / 2 + shift, cy = face.Top + face.Height() / 2 - 1 + shift;
    for (int i = 0; i < 4; ++i) {
        // Each line is one pixel shorter at each end than the line above it.
        canvas.MoveTo(cx - 3 + i, cy + i - 1);
        canvas.LineTo(cx + 4 - i, cy + i - 1);
    }

    const TRect row{inner.Left + 1, inner.Top + 1, button.Left - 1, inner.Bottom - 1};
    // The text row is lit only while the box has the focus and its list is closed.
    PaintItemRow(canvas, row, 1, Text(), Focused() && !m_droppedDown, Enabled() ? Font().Color() : clGrayText, false);
}
