// Painting of a form: the back buffer, the invalidated area, the frame and the controls in
// their painting order, and the canvas lent to each control.
#include "toolkit/TCustomForm.h"

#include "toolkit/FormFrame.h"

#include "graphics/TCanvasState.h"

#include <algorithm>

namespace {

TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

}

void TCustomForm::EnsureBuffer() {
    const int w = std::max(Width(), 1), h = std::max(Height(), 1);
    if (!m_buffer)
        m_buffer = std::make_unique<TBitmap>(w, h, Color());
    else if (m_buffer->Width() != w || m_buffer->Height() != h)
        m_buffer->SetSize(w, h, Color());
}

const TBitmap& TCustomForm::BackBuffer() {
    EnsureBuffer();
    if (!m_window || !m_window->Visible()) {
        InvalidateBufferRect({0, 0, Width(), Height()});
        const TRect area = m_dirty;
        m_dirty = {};
        PaintArea(area);
    }
    return *m_buffer;
}

void TCustomForm::InvalidateBufferRect(const TRect& rect) {
    m_dirty = Union(m_dirty, rect.Intersect({0, 0, Width(), Height()}));
}

void TCustomForm::PaintPending() {
    if (m_painting || m_dirty.IsEmpty() || !m_window || !m_window->Visible())
        return;
    EnsureBuffer();
    TRect presented{};
    // A paint may change the layout (a control that resizes itself); paint what that exposed too.
    for (int round = 0; round < 4 && !m_dirty.IsEmpty(); ++round) {
        const TRect area = m_dirty;
        m_dirty = {};
        PaintArea(area);
        presented = Union(presented, area);
    }
    if (presented == TRect{0, 0, m_buffer->Width(), m_buffer->Height()})
        m_window->Present(*m_buffer);
    else
        m_window->Present(*m_buffer, &presented);
}

void TCustomForm::PaintArea(const TRect& area) {
    EnsureBuffer();
    struct Flag {
        bool& painting;
        ~Flag() { painting = false; }
    } flag{m_painting};
    m_painting = true;
    TCanvas& canvas = m_buffer->Canvas();
    PaintFrame(canvas, area);
    PaintControl(canvas, *this, area);
}

void TCustomForm::PaintFrame(TCanvas& canvas, const TRect& area) {
    if (m_borderStyle == bsNone)
        return;
    TCanvasState saved(canvas);
    canvas.SetOrigin({0, 0});
    canvas.SetClipRect(area);
    FormFrame::State state;
    state.active = m_active || !m_window;
    state.closeBoxDown = m_closeBoxDown && m_closeBoxHot;
    FormFrame::Paint(canvas, m_borderStyle, {Width(), Height()}, Caption(), state);
}

// The control paints with its origin at its top-left corner, clipped to its part of `area`,
// with a fresh pen, a brush of its colour and its font; whatever it changes ends with its paint.
void TCustomForm::PaintControl(TCanvas& canvas, TControl& control, const TRect& area) {
    const TRect clip = control.VisibleBufferRect().Intersect(area);
    if (clip.IsEmpty())
        return;
    TWinControl* container = control.AsWinControl();
    bool covered = false;
    if (container) {
        // An opaque child covering the whole area spares this control's own painting.
        for (int i = 0; i < container->ControlCount() && !covered; ++i) {
            TControl* child = container->Controls(i);
            if (child->Visible() && child->ControlStyle().Contains(csOpaque)) {
                const TRect r = child->VisibleBufferRect();
                covered = r.Intersect(clip) == clip;
            }
        }
    }
    if (!covered) {
        TCanvasState saved(canvas);
        canvas.SetOrigin(control.BufferOrigin());
        canvas.SetClipRect(clip);
        canvas.Pen = TPen{};
        canvas.Brush = TBrush{};
        canvas.Brush.Color = control.Color();
        canvas.Font = control.Font();
        canvas.CopyMode = SRCCOPY;
        control.Paint(canvas);
    }
    if (container)
        PaintChildren(canvas, *container, clip);
}

void TCustomForm::PaintChildren(TCanvas& canvas, TWinControl& parent, const TRect& area) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* child = parent.Controls(i);
            const bool windowed = child->AsWinControl() != nullptr;
            if (windowed == (pass == 1) && child->Visible())
                PaintControl(canvas, *child, area);
        }
    }
}

void TCustomForm::Paint(TCanvas& canvas) {
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
}
