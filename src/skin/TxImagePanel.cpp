/*
 * Paints a panel's face from a picture the panel owns. The style and visibility setters store a
 * changed value and invalidate through RefreshImage, while SetImage refreshes every time. Paint
 * falls back to the base panel while the picture is hidden. Otherwise it builds a bitmap of the
 * panel's size, lets DrawImage place the picture on it by style, and copies that bitmap to the
 * client area. The bevel properties translate to and from the base panel's frame styles.
 */
#include "skin/TxImagePanel.h"

#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"
#include "skin/TileImage.h"

#include <cmath>

namespace {

constexpr int kMinimumSide = 5;

TBevelCut BevelOf(TFrameStyleEx style) {
    switch (style) {
    case fsNone:
        return bvNone;
    case fsLowered:
        return bvLowered;
    case fsRaised:
        return bvRaised;
    default:
        return bvSpace;
    }
}

// The frame style a bevel writes; false for bvSpace, which writes nothing.
bool FrameStyleOf(TBevelCut bevel, TFrameStyleEx& style) {
    switch (bevel) {
    case bvNone:
        style = fsNone;
        return true;
    case bvLowered:
        style = fsLowered;
        return true;
    case bvRaised:
        style = fsRaised;
        return true;
    case bvSpace:
        return false;
    }
    return false;
}

}

// Both frames start at fsNone, so a new panel shows no bevel.
TxImagePanel::TxImagePanel(TComponent* owner) : TRzPanel(owner), m_image(std::make_unique<TPicture>()) {
    SetBorderInner(fsNone);
    SetBorderOuter(fsNone);
}

TxImagePanel::~TxImagePanel() = default;

void TxImagePanel::SetImage(const TPicture* value) {
    m_image->Assign(value);
    RefreshImage();
}

void TxImagePanel::SetImageStyle(TImageStyle value) {
    if (m_imageStyle == value)
        return;
    m_imageStyle = value;
    RefreshImage();
}

void TxImagePanel::SetShowImage(bool value) {
    if (m_showImage == value)
        return;
    m_showImage = value;
    RefreshImage();
}

void TxImagePanel::SetShowCaption(bool value) {
    if (m_showCaption == value)
        return;
    m_showCaption = value;
    // Hiding blanks the base panel's text but keeps m_caption, which returns when shown again.
    TRzPanel::SetCaption(value ? m_caption : AnsiString());
    Invalidate();
}

TBevelCut TxImagePanel::BevelInner() const { return BevelOf(BorderInner()); }
TBevelCut TxImagePanel::BevelOuter() const { return BevelOf(BorderOuter()); }

void TxImagePanel::SetBevelInner(TBevelCut value) {
    TFrameStyleEx style;
    if (FrameStyleOf(value, style))
        SetBorderInner(style);
}

void TxImagePanel::SetBevelOuter(TBevelCut value) {
    TFrameStyleEx style;
    if (FrameStyleOf(value, style))
        SetBorderOuter(style);
}

void TxImagePanel::RefreshImage() {
    Invalidate();
}

void TxImagePanel::Paint(TCanvas& canvas) {
    if (!m_showImage) {
        TRzPanel::Paint(canvas);
        return;
    }
    // Paint resizes the panel itself, so a smaller size lasts only until the next paint.
    if (Width() < kMinimumSide)
        SetWidth(kMinimumSide);
    if (Height() < kMinimumSide)
        SetHeight(kMinimumSide);
    // Drawn at the canvas's scale, so the face goes back pixel for pixel.
    TBitmap face = TBitmap::AtScale(Width(), Height(), canvas.Scale(), Color());
    face.Canvas().Brush.Color = Color();
    DrawImage(face.Canvas(), *m_image);

    canvas.CopyMode = SRCCOPY;
    TRect client = ClientRect();
    canvas.Draw(client.Left, client.Top, face);
}

void TxImagePanel::DrawImage(TCanvas& canvas, const TPicture& picture) {
    const TGraphic* graphic = picture.Graphic();
    if (!graphic)
        return;
    const int width = Width(), height = Height();
    const int pw = graphic->Width(), ph = graphic->Height();
    switch (m_imageStyle) {
    case isCenter:
        // Integer halving: a 30-wide picture on a 100-wide face starts at 35, and a picture wider
        // than the face starts at a negative x.
        canvas.Draw((width - pw) / 2, (height - ph) / 2, *graphic);
        break;
    case isClip:
        canvas.Draw(0, 0, *graphic);
        break;
    case isFill: {
        if (pw <= 0 || ph <= 0 || width <= 0 || height <= 0)
            break;
        // Keeps the picture's aspect and fills the width when the panel is relatively taller: 200
        // x 100 (a 0.5) on 100 x 80 (c 0.8) draws 100 x 50, while 100 x 200 (a 2) on the same
        // panel draws 40 x 80.
        long double a = static_cast<long double>(ph) / pw;
        long double c = static_cast<long double>(height) / width;
        if (c >= a)
            canvas.StretchDraw({0, 0, width, int(std::trunc(width * a))}, *graphic);
        else
            canvas.StretchDraw({0, 0, int(std::trunc(height / a)), height}, *graphic);
        break;
    }
    case isStretch:
        canvas.StretchDraw(ClientRect(), *graphic);
        break;
    case isTiled: {
        // The first tile is drawn once, then TileImage copies it within the canvas under SRCCOPY,
        // and the caller's copy mode is put back afterwards.
        canvas.Draw(0, 0, *graphic);
        unsigned mode = canvas.CopyMode;
        canvas.CopyMode = SRCCOPY;
        TileImage(canvas, pw, ph, width, height);
        canvas.CopyMode = mode;
        break;
    }
    }
}
