#include "controls/TxImageButton.h"

#include "controls/TextAlign.h"
#include "controls/ToGrayscale.h"
#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"

#include <cmath>

namespace {

// Sides of a border ring.
constexpr unsigned kLeft = 1, kTop = 2, kRight = 4, kBottom = 8;
constexpr unsigned kAllSides = kLeft | kTop | kRight | kBottom;

struct TBevelColours {
    TColor OuterLeftTop, OuterRightBottom, InnerLeftTop, InnerRightBottom;
};
constexpr TBevelColours kRaised{clBtnHighlight, cl3DDkShadow, cl3DLight, clBtnShadow};
constexpr TBevelColours kSunken{clBtnText, clBtnText, clBtnShadow, clBtnShadow};

}

void TxImageButton::Paint(TCanvas& canvas) {
    if (m_normalButtonStyle)
        PaintNormalButton(canvas);
    else
        PaintPictureMode(canvas);
}

// The picture centred at its own size (cut on both sides when larger than the button), or fitted
// into PlacementRect when Stretch or Proportional scaled it there. Nothing else is filled: the
// parent's background shows around the picture and through its transparent pixels.
void TxImageButton::PaintPictureMode(TCanvas& canvas) {
    if (const TGraphic* graphic = m_shown->Graphic()) {
        const TRect placement = PlacementRect();
        if (placement.Width() != graphic->Width() || placement.Height() != graphic->Height())
            canvas.StretchDraw(placement, *graphic, m_transparent);
        else
            canvas.Draw((Width() - graphic->Width()) / 2, (Height() - graphic->Height()) / 2, *graphic, m_transparent);
    }
    if (m_showCaption)
        DrawCaption(canvas, ClientRect(), ToTextAlign(m_captionAligment));
}

// Disabled: an embossed caption, white one pixel right and below, FontDisable over it.
void TxImageButton::DrawCaption(TCanvas& canvas, TRect rect, TTextAlign align) {
    const bool down = m_down || m_pressed;
    canvas.Font = down ? m_fontDown : m_hot ? m_fontHot : Font();
    canvas.Brush.Style = TBrushStyle::bsClear;
    if (Enabled()) {
        if (down)
            rect = rect.Offset(m_captionDownOffset, m_captionDownOffset);
        canvas.TextRect(rect, Caption(), align);
        return;
    }
    canvas.Font.SetColor(clWhite);
    canvas.TextRect(rect.Offset(1, 1), Caption(), align);
    canvas.Font = m_fontDisable;
    canvas.TextRect(rect, Caption(), align);
}

// A classic face: fill, a raised or sunken two-ring border, the glyph (grey when disabled) at the
// left margin and the caption centred to its right.
void TxImageButton::PaintNormalButton(TCanvas& canvas) {
    const bool down = m_pressed || m_down;
    TRect rect = ClientRect();
    if (!m_flat && !m_transparent) {
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = m_normalButtonColor;
        canvas.FillRect(rect);
    }
    if (m_normalButtonDrawBorder) {
        if (down) {
            rect = DrawBorderRings(canvas, rect, false, kLeft | kTop);
            DrawBorderRings(canvas, rect, true, kRight | kBottom);
        } else if (m_hot || !m_flat) {
            DrawBorderRings(canvas, rect, true, kAllSides);
        }
    }

    // The up picture of the active group is the glyph in every state, unless every state's
    // picture is enabled.
    const TPicture* glyph = m_shown;
    if (!m_normalButtonAllPicEnabled) {
        if (m_usingPictureGroup2 && !m_group2PictureUp.Empty())
            glyph = &m_group2PictureUp;
        else if (!m_pictureUp.Empty())
            glyph = &m_pictureUp;
    }
    int x = Caption().empty() ? (Width() - glyph->Width()) / 2 : m_normalButtonImgLeftMargin;
    int y = (Height() - glyph->Height()) / 2;
    if (down) {
        ++x;
        ++y;
    }
    if (const TGraphic* graphic = glyph->Graphic()) {
        if (Enabled()) {
            canvas.Draw(x, y, *graphic, true);
        } else {
            TBitmap grey = graphic->AsBitmap();
            ToGrayscale(grey);
            canvas.Draw(x, y, grey, true);
        }
    }
    x += glyph->Width();
    if (m_showCaption)
        DrawCaption(canvas, {x, 0, Width(), Height()}, TTextAlign::Center);
}

// The outer ring, and inside it the inner ring unless Flat; returns the area inside the rings.
TRect TxImageButton::DrawBorderRings(TCanvas& canvas, TRect rect, bool raised, unsigned sides) {
    const TBevelColours& colours = raised ? kRaised : kSunken;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 1;
    rect = DrawRingSides(canvas, rect, sides, colours.OuterLeftTop, colours.OuterRightBottom);
    if (!m_flat)
        rect = DrawRingSides(canvas, rect, sides, colours.InnerLeftTop, colours.InnerRightBottom);
    return rect;
}

// One-pixel lines on the chosen sides of `rect` (Right and Bottom exclusive); returns the
// rectangle shrunk by one pixel on each drawn side.
TRect TxImageButton::DrawRingSides(TCanvas& canvas, TRect rect, unsigned sides, TColor colorA, TColor colorB) {
    const auto [l, t, r, b] = rect;
    canvas.Pen.Color = colorA;
    if (sides & kLeft) {
        canvas.MoveTo(l, t);
        canvas.LineTo(l, b);
    }
    if (sides & kTop) {
        canvas.MoveTo(l, t);
        canvas.LineTo(r, t);
    }
    canvas.Pen.Color = colorB;
    if (sides & kRight) {
        canvas.MoveTo(r - 1, t);
        canvas.LineTo(r - 1, b);
    }
    if (sides & kBottom) {
        canvas.MoveTo(l, b - 1);
        canvas.LineTo(r, b - 1);
    }
    return {l + ((sides & kLeft) ? 1 : 0), t + ((sides & kTop) ? 1 : 0), r - ((sides & kRight) ? 1 : 0),
            b - ((sides & kBottom) ? 1 : 0)};
}

// After another picture was shown or the placement changed: auto-size, the opaque flag, and an
// invalidation.
void TxImageButton::RefreshAfterPictureChange() {
    const int w = m_shown->Width(), h = m_shown->Height();
    if (AutoSize() && w > 0 && h > 0)
        SetBounds(Left(), Top(), w, h);
    TControlStyle style = ControlStyle();
    style >> csOpaque;
    if (!m_shown->Empty() && !m_transparent) {
        const TRect r = PlacementRect();
        if (r.Left <= 0 && r.Top <= 0 && r.Right >= Width() && r.Bottom >= Height())
            style << csOpaque;
    }
    SetControlStyle(style);
    Invalidate();
}

// Where the picture lies: its own size at the top-left (centred with Center), or scaled to the
// client area by Stretch, or by Proportional when it is larger, keeping its aspect ratio.
TRect TxImageButton::PlacementRect() const {
    int w = m_shown->Width(), h = m_shown->Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    if (m_stretch || (m_proportional && (w > cw || h > ch))) {
        if (m_proportional && w > 0 && h > 0) {
            const double ratio = double(w) / h;
            if (w > h) {
                w = cw;
                h = int(std::trunc(cw / ratio));
                if (h > ch) {
                    h = ch;
                    w = int(std::trunc(ch * ratio));
                }
            } else {
                h = ch;
                w = int(std::trunc(ch * ratio));
                if (w > cw) {
                    w = cw;
                    h = int(std::trunc(cw / ratio));
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect rect{0, 0, w, h};
    if (m_center)
        rect = rect.Offset((cw - w) / 2, (ch - h) / 2);
    return rect;
}

// An empty picture keeps the size; otherwise the picture's size along the free dimensions.
bool TxImageButton::CanAutoSize(int& newWidth, int& newHeight) {
    const int w = m_shown->Width(), h = m_shown->Height();
    if (w <= 0 || h <= 0)
        return true;
    const TAlign align = Align();
    if (align == alNone || align == alLeft || align == alRight)
        newWidth = w;
    if (align == alNone || align == alTop || align == alBottom)
        newHeight = h;
    return true;
}
