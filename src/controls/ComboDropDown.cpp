/*
 * Shows the items of a drop-down list in a borderless popup under the combo box, or above it when
 * the screen's work area has no room below. The list keeps a highlighted item index and the index
 * of the first shown item. Mouse moves and keys move the highlight through Highlight, which
 * scrolls so it stays in view, while the wheel scrolls without moving it. Paint and RowAt share
 * one layout: a one-pixel frame, then rows of m_rowHeight pixels starting at item m_top.
 */
#include "controls/ComboDropDown.h"

#include "controls/ItemRow.h"
#include "controls/TComboBox.h"
#include "graphics/TCanvas.h"
#include "toolkit/TScreen.h"

#include <algorithm>

namespace {

// Blank pixels above and below a row's glyphs, so that neighbouring rows never touch.
constexpr int kRowGap = 2;

}

// The list shows at least one row even with no items, and at most DropDownCount; the highlight
// starts at the box's current index, -1 when none.
TComboDropDown::TComboDropDown(TComboBox& combo)
    : TCustomForm(nullptr),
      m_combo(combo),
      m_highlight(combo.ItemIndex()),
      m_rows(std::clamp(combo.Items().Count(), 1, combo.DropDownCount())) {
    SetPopupWindow(true);
    SetBorderStyle(bsNone);
    SetKeyPreview(true);
    SetColor(clWindow);
    SetFont(combo.Font());
    // The item height is a minimum: a row is never lower than its glyphs and their gaps.
    m_rowHeight = std::max(combo.ItemHeight(), Font().TextHeight() + 2 * kRowGap);
    // Plus 2 for the one-pixel frame above and below the rows.
    const int height = m_rows * m_rowHeight + 2;
    const TPoint below = combo.ClientToScreen({0, combo.Height()});
    const TRect area = Screen->WorkAreaRect();
    int top = below.Y;
    // When the list would pass the bottom of the work area, it opens above the box instead.
    if (top + height > area.Bottom)
        top = combo.ClientToScreen({0, 0}).Y - height;
    SetBounds(below.X, top, combo.Width(), height);
    // Scrolls so the current item is the last shown row when it would lie below the window: item
    // 10 of 20 with 8 rows gives clamp(3, 0, 12) = 3, rows 3 to 10; item 2, or none (-1), gives 0.
    m_top = std::clamp(m_highlight - m_rows + 1, 0, std::max(combo.Items().Count() - m_rows, 0));
}

int TComboDropDown::RowAt(int y) const {
    // The frame pixels and anything outside the window belong to no row.
    if (y < 1 || y >= Height() - 1)
        return -1;
    const int row = m_top + (y - 1) / m_rowHeight;
    return row < m_combo.Items().Count() ? row : -1;
}

void TComboDropDown::Highlight(int index) {
    const int count = m_combo.Items().Count();
    if (count == 0)
        return;
    // Clamping lets keys step past either end: Up from no highlight (-1) asks for -2 and lands on
    // item 0.
    index = std::clamp(index, 0, count - 1);
    if (index < m_top)
        m_top = index;
    if (index >= m_top + m_rows)
        m_top = index - m_rows + 1;
    if (index != m_highlight) {
        m_highlight = index;
        Invalidate();
    }
}

void TComboDropDown::MouseMove(TShiftState shift, int x, int y) {
    const int row = RowAt(y);
    if (row >= 0)
        Highlight(row);
}

void TComboDropDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    const int row = RowAt(y);
    if (button == mbLeft && row >= 0) {
        // Set directly: RowAt has already checked the row against the items.
        m_highlight = row;
        SetModalResult(mrOk);
    }
}

void TComboDropDown::KeyDown(WORD& key, TShiftState shift) {
    const int count = m_combo.Items().Count();
    switch (key) {
    case VK_UP: Highlight(m_highlight - 1); break;
    case VK_DOWN: Highlight(m_highlight + 1); break;
    case VK_HOME: Highlight(0); break;
    case VK_END: Highlight(count - 1); break;
    case VK_PRIOR: Highlight(m_highlight - m_rows); break;
    case VK_NEXT: Highlight(m_highlight + m_rows); break;
    case VK_RETURN:
        // Enter with nothing highlighted cancels.
        SetModalResult(m_highlight >= 0 ? mrOk : mrCancel);
        break;
    case VK_ESCAPE:
    case VK_TAB:
    case VK_F4:
        SetModalResult(mrCancel);
        break;
    default:
        return;
    }
    key = 0;
}

bool TComboDropDown::MouseWheel(TShiftState shift, int wheelDelta) {
    const int count = m_combo.Items().Count();
    // The highlight is not moved, so it can scroll out of view.
    m_top = std::clamp(m_top - wheelDelta, 0, std::max(count - m_rows, 0));
    Invalidate();
    return true;
}

void TComboDropDown::Paint(TCanvas& canvas) {
    const TRect client = ClientRect();
    canvas.Brush.Color = Color();
    canvas.FillRect(client);
    canvas.Pen.Color = clBlack;
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Rectangle(client);
    for (int row = 0; row < m_rows && m_top + row < m_combo.Items().Count(); ++row) {
        const int index = m_top + row;
        const TRect r{1, 1 + row * m_rowHeight, client.Right - 1, 1 + (row + 1) * m_rowHeight};
        PaintItemRow(canvas, r, 2, m_combo.Items()[index], index == m_highlight, Font().Color(), false);
    }
}
