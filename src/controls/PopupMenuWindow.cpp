/*
 * Shows the visible children of a menu item as rows in a borderless popup kept inside the screen's
 * work area. m_items and m_heights are parallel and indexed by row, not by the item's index in the
 * root, so hidden items take no row. Mouse moves, Up and Down change m_highlight through
 * Highlight, which never leaves it on a separator or a disabled item. A mouse release on a usable
 * row, or Enter or Space while one is highlighted, ends the window with mrOk.
 */
#include "controls/PopupMenuWindow.h"

#include "controls/ItemRow.h"
#include "controls/TMenuItem.h"
#include "graphics/TCanvas.h"
#include "toolkit/Bevel.h"
#include "toolkit/TScreen.h"

namespace {

constexpr int kFrame = 2;
constexpr int kTextLeft = 18;

}

TPopupMenuWindow::TPopupMenuWindow(const TMenuItem& root, TPoint at) : TCustomForm(nullptr) {
    SetPopupWindow(true);
    SetBorderStyle(bsNone);
    SetKeyPreview(true);
    SetColor(clBtnFace);
    int width = 0, height = 0;
    for (int i = 0; i < root.Count(); ++i) {
        TMenuItem* item = root.Items(i);
        if (!item->Visible())
            continue;
        int w = 0, h = 0;
        item->MeasureItem(Font(), w, h);
        m_items.push_back(item);
        m_heights.push_back(h);
        width = std::max(width, w);
        height += h;
    }
    width += 2 * kFrame;
    height += 2 * kFrame;
    const TRect area = Screen->WorkAreaRect();
    // The window is pushed left and up to fit, but the left and top edges of the work area win:
    // at.X 1900 with Right 1920 and width 150 gives 1770.
    const int left = std::max(std::min(at.X, area.Right - width), area.Left);
    const int top = std::max(std::min(at.Y, area.Bottom - height), area.Top);
    SetBounds(left, top, width, height);
}

TRect TPopupMenuWindow::RowRect(int index) const {
    // Rows sit back to back below the frame, so a row's top is the frame plus the sum of the
    // heights before it.
    int top = kFrame;
    for (int i = 0; i < index; ++i)
        top += m_heights[std::size_t(i)];
    return {kFrame, top, Width() - kFrame, top + m_heights[std::size_t(index)]};
}

int TPopupMenuWindow::RowAt(TPoint point) const {
    for (int i = 0; i < int(m_items.size()); ++i)
        if (RowRect(i).Contains(point))
            return i;
    return -1;
}

void TPopupMenuWindow::Highlight(int index) {
    // Separators and disabled items are never highlighted, so Picked never returns them.
    if (index >= 0 && (m_items[std::size_t(index)]->IsLine() || !m_items[std::size_t(index)]->Enabled()))
        index = -1;
    if (index == m_highlight)
        return;
    m_highlight = index;
    Invalidate();
}

void TPopupMenuWindow::Step(int direction) {
    const int n = int(m_items.size());
    int index = m_highlight;
    for (int tries = 0; tries < n; ++tries) {
        // From no highlight it starts at the first or the last row; otherwise it wraps: with 5
        // rows, row 4 and direction +1 give 0. The loop makes at most n tries, so a menu with no
        // usable row keeps its highlight, and an empty menu skips the loop.
        index = index < 0 ? (direction > 0 ? 0 : n - 1) : (index + direction + n) % n;
        if (!m_items[std::size_t(index)]->IsLine() && m_items[std::size_t(index)]->Enabled()) {
            Highlight(index);
            return;
        }
    }
}

void TPopupMenuWindow::MouseMove(TShiftState shift, int x, int y) {
    Highlight(RowAt({x, y}));
}

void TPopupMenuWindow::MouseLeave() {
    // Clearing the highlight on leaving means Enter then cancels.
    Highlight(-1);
    TCustomForm::MouseLeave();
}

void TPopupMenuWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // A release over a separator, a disabled item or outside the rows leaves the window open.
    Highlight(RowAt({x, y}));
    if (m_highlight >= 0)
        SetModalResult(mrOk);
}

void TPopupMenuWindow::KeyDown(WORD& key, TShiftState shift) {
    switch (key) {
    case VK_UP: Step(-1); break;
    case VK_DOWN: Step(1); break;
    case VK_RETURN:
    case VK_SPACE:
        SetModalResult(m_highlight >= 0 ? mrOk : mrCancel);
        break;
    case VK_ESCAPE:
        SetModalResult(mrCancel);
        break;
    default:
        return;
    }
    key = 0;
}

void TPopupMenuWindow::Paint(TCanvas& canvas) {
    TRect rect = ClientRect();
    canvas.Brush.Color = Color();
    canvas.FillRect(rect);
    Frame3D(canvas, rect, cl3DLight, cl3DDkShadow);
    Frame3D(canvas, rect, clBtnHighlight, clBtnShadow);
    for (int i = 0; i < int(m_items.size()); ++i) {
        const TMenuItem& item = *m_items[std::size_t(i)];
        const TRect row = RowRect(i);
        if (item.IsLine()) {
            // A two-pixel strip across the middle of the row.
            TRect line{row.Left + 1, row.Top + row.Height() / 2 - 1, row.Right - 1, row.Top + row.Height() / 2 + 1};
            Frame3D(canvas, line, clBtnShadow, clBtnHighlight);
            continue;
        }
        // Only enabled rows can be lit; a disabled row is drawn twice, both times unlit.
        if (item.Enabled()) {
            PaintItemRow(canvas, row, kTextLeft, item.Caption(), i == m_highlight, clBtnText, true);
            continue;
        }
        // Disabled: embossed, a light copy under the shadow-coloured text.
        PaintItemRow(canvas, row.Offset(1, 1), kTextLeft, item.Caption(), false, clBtnHighlight, true);
        PaintItemRow(canvas, row, kTextLeft, item.Caption(), false, clBtnShadow, true);
    }
}
