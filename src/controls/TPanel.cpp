/*
 * Paints the plain panel and keeps its child area in step with its bevels. Bevel and border
 * setters skip unchanged or out-of-range values, then re-align children within AlignRect and
 * repaint; Alignment only repaints. Paint fills the client area, draws the outer bevel, steps in
 * by the border width, draws the inner bevel and writes the caption in what is left.
 */
#include "controls/TPanel.h"

#include "controls/TextAlign.h"
#include "graphics/TCanvas.h"
#include "toolkit/Bevel.h"

namespace {

void DrawBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width) {
    if (cut == bvNone)
        return;
    // A space cut draws nothing but still takes its width from rect, so both AlignRect and the
    // caption area count it.
    if (cut == bvSpace) {
        rect = {rect.Left + width, rect.Top + width, rect.Right - width, rect.Bottom - width};
        return;
    }
    if (cut == bvLowered)
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width);
    else
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width);
}

}

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::BevelsChanged() {
    Realign();
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (value == m_bevelInner)
        return;
    m_bevelInner = value;
    BevelsChanged();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (value == m_bevelOuter)
        return;
    m_bevelOuter = value;
    BevelsChanged();
}

void TPanel::SetBevelWidth(int value) {
    if (value < 1 || value == m_bevelWidth)
        return;
    m_bevelWidth = value;
    BevelsChanged();
}

void TPanel::SetBorderWidth(int value) {
    if (value < 0 || value == m_borderWidth)
        return;
    m_borderWidth = value;
    BevelsChanged();
}

void TPanel::SetAlignment(TAlignment value) {
    if (value == m_alignment)
        return;
    m_alignment = value;
    Invalidate();
}

// Border 2 with both bevels at width 1 gives inset 4, so a client of 0,0,185,41 becomes
// 4,4,181,37; the max keeps a panel narrower than twice the inset from getting an inverted rect.
TRect TPanel::AlignRect() const {
    int inset = m_borderWidth;
    if (m_bevelOuter != bvNone)
        inset += m_bevelWidth;
    if (m_bevelInner != bvNone)
        inset += m_bevelWidth;
    const TRect client = ClientRect();
    return {client.Left + inset, client.Top + inset, std::max(client.Right - inset, client.Left + inset),
            std::max(client.Bottom - inset, client.Top + inset)};
}

void TPanel::Paint(TCanvas& canvas) {
    TRect rect = ClientRect();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = Color();
    canvas.FillRect(rect);
    DrawBevel(canvas, rect, m_bevelOuter, m_bevelWidth);
    rect = {rect.Left + m_borderWidth, rect.Top + m_borderWidth, rect.Right - m_borderWidth, rect.Bottom - m_borderWidth};
    DrawBevel(canvas, rect, m_bevelInner, m_bevelWidth);
    if (Caption().empty())
        return;
    const TTextAlign align = ToTextAlign(m_alignment);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.SetColor(Enabled() ? Font().Color() : clGrayText);
    canvas.TextRect(rect, Caption(), align, true);
}
