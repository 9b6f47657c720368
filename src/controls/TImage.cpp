/*
 * Draws a TPicture inside the control. Every change to the picture, Stretch, Center or Transparent
 * passes through PictureChanged, which sets the graphic's transparency, decides whether the
 * control is opaque, adjusts the size and repaints. DestRect gives the rectangle that both this
 * check and Paint use.
 */
#include "controls/TImage.h"

#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
    m_picture.OnChange = [this](TPicture&) { PictureChanged(); };
}

void TImage::SetStretch(bool value) {
    if (value == m_stretch)
        return;
    m_stretch = value;
    PictureChanged();
}

void TImage::SetCenter(bool value) {
    if (value == m_center)
        return;
    m_center = value;
    PictureChanged();
}

void TImage::SetTransparent(bool value) {
    if (value == m_transparent)
        return;
    m_transparent = value;
    PictureChanged();
}

TRect TImage::DestRect() const {
    const int w = m_picture.Width(), h = m_picture.Height();
    // Stretch wins over Center.
    if (m_stretch)
        return ClientRect();
    if (m_center)
        return ::Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
    return {0, 0, w, h};
}

void TImage::PictureChanged() {
    if (TGraphic* graphic = m_picture.Graphic())
        graphic->SetTransparent(m_transparent);
    // A picture that covers the whole control without holes spares the parent's background.
    TControlStyle style = ControlStyle();
    const TRect dest = DestRect();
    // csOpaque is set only when a non-transparent picture covers the whole client.
    if (!m_picture.Empty() && !m_transparent && dest.Left <= 0 && dest.Top <= 0 && dest.Right >= Width() &&
        dest.Bottom >= Height())
        style << csOpaque;
    else
        style >> csOpaque;
    SetControlStyle(style);
    AdjustSize();
    Invalidate();
}

bool TImage::CanAutoSize(int& newWidth, int& newHeight) {
    if (m_picture.Empty())
        return false;
    // A side that the alignment fixes keeps its size.
    if (Align() == alNone || Align() == alLeft || Align() == alRight)
        newWidth = m_picture.Width();
    if (Align() == alNone || Align() == alTop || Align() == alBottom)
        newHeight = m_picture.Height();
    return true;
}

void TImage::Paint(TCanvas& canvas) {
    const TGraphic* graphic = m_picture.Graphic();
    if (!graphic || graphic->Empty())
        return;
    const TRect dest = DestRect();
    // A picture at its own size is drawn directly; any other size is stretched.
    if (dest.Width() == graphic->Width() && dest.Height() == graphic->Height())
        canvas.Draw(dest.Left, dest.Top, *graphic);
    else
        canvas.StretchDraw(dest, *graphic);
}
