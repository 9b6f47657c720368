/*
 * Paints the framed panel and insets its client area by its two frames. Frame setters re-align
 * children and repaint; colour, alignment and transparency setters only repaint. FrameWidth gives
 * 1 for styles drawn with one Frame3D call and 2 for those drawn with two calls or a width of 2,
 * and ClientRect insets by the sum of both frames, the area the caption is drawn in.
 */
#include "controls/TRzPanel.h"

#include "controls/TextAlign.h"
#include "graphics/TCanvas.h"
#include "toolkit/Bevel.h"

namespace {

// Draws one frame style and shrinks `rect` by its width.
void DrawFrame(TCanvas& canvas, TRect& rect, TFrameStyleEx style, TColor flatColor) {
    switch (style) {
    case fsNone:
        break;
    // Flat styles draw both sides in FlatColor; the others use system colours.
    case fsFlat:
        Frame3D(canvas, rect, flatColor, flatColor);
        break;
    case fsFlatBold:
    // Rounded draws exactly as bold here.
    case fsFlatRounded:
        Frame3D(canvas, rect, flatColor, flatColor, 2);
        break;
    case fsGroove:
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight);
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow);
        break;
    case fsBump:
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow);
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight);
        break;
    case fsLowered:
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight);
        break;
    case fsRaised:
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow);
        break;
    // A status frame draws as a lowered one.
    case fsStatus:
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight);
        break;
    case fsButtonDown:
        Frame3D(canvas, rect, cl3DDkShadow, clBtnHighlight);
        Frame3D(canvas, rect, clBtnShadow, cl3DLight);
        break;
    case fsButtonUp:
    // A popup frame draws as an up button.
    case fsPopup:
        Frame3D(canvas, rect, cl3DLight, cl3DDkShadow);
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow);
        break;
    }
}

}

int TRzPanel::FrameWidth(TFrameStyleEx style) {
    switch (style) {
    case fsNone: return 0;
    case fsFlat: case fsLowered: case fsRaised: case fsStatus: return 1;
    case fsGroove: case fsBump: case fsButtonDown: case fsButtonUp: case fsPopup: case fsFlatBold:
    case fsFlatRounded: return 2;
    }
    // Reached only by a value outside the enumeration, which counts as 2.
    return 2;
}

TRzPanel::TRzPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TRzPanel::FramesChanged() {
    Realign();
    Invalidate();
}

void TRzPanel::SetBorderInner(TFrameStyleEx value) {
    if (value == m_borderInner)
        return;
    m_borderInner = value;
    FramesChanged();
}

void TRzPanel::SetBorderOuter(TFrameStyleEx value) {
    if (value == m_borderOuter)
        return;
    m_borderOuter = value;
    FramesChanged();
}

void TRzPanel::SetFlatColor(TColor value) {
    if (value == m_flatColor)
        return;
    m_flatColor = value;
    Invalidate();
}

void TRzPanel::SetAlignment(TAlignment value) {
    if (value == m_alignment)
        return;
    m_alignment = value;
    Invalidate();
}

void TRzPanel::SetTransparent(bool value) {
    if (value == m_transparent)
        return;
    m_transparent = value;
    Invalidate();
}

TRect TRzPanel::ClientRect() const {
    // Raised outer (1) and groove inner (2) give inset 3: a 185 x 41 panel gets 3,3,182,38. A
    // panel 4 wide gets Right 1, clamped to Left 3 so the rect is empty instead of inverted.
    const int inset = FrameWidth(m_borderOuter) + FrameWidth(m_borderInner);
    TRect r{inset, inset, Width() - inset, Height() - inset};
    if (r.Right < r.Left)
        r.Right = r.Left;
    if (r.Bottom < r.Top)
        r.Bottom = r.Top;
    return r;
}

void TRzPanel::Paint(TCanvas& canvas) {
    // Paint starts from the full size, not ClientRect, so the frames land in the band ClientRect
    // leaves out.
    TRect rect{0, 0, Width(), Height()};
    if (!m_transparent) {
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = Color();
        canvas.FillRect(rect);
    }
    DrawFrame(canvas, rect, m_borderOuter, m_flatColor);
    DrawFrame(canvas, rect, m_borderInner, m_flatColor);
    if (Caption().empty())
        return;
    const TTextAlign align = ToTextAlign(m_alignment);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.SetColor(Enabled() ? Font().Color() : clGrayText);
    canvas.TextRect(ClientRect(), Caption(), align, true);
}
