// Painting of a form: the back buffer, the invalidated area, the frame and the controls in
// their painting order, and the canvas lent to each control.
#include "toolkit/FormPainter.h"

#include "graphics/DeviceScale.h"
#include "graphics/TCanvasState.h"
#include "toolkit/FormFrame.h"
#include "toolkit/TCustomForm.h"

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

// The buffer has the form's size in units at the scale of its window; a new scale repaints it all.
void FormPainter::EnsureBuffer() {
    const double scale = m_form.Scale();
    const int w = DeviceScale::ToPixels(std::max(m_form.Width(), 1), scale);
    const int h = DeviceScale::ToPixels(std::max(m_form.Height(), 1), scale);
    if (!m_buffer)
        m_buffer = std::make_unique<TBitmap>(w, h, m_form.Color(),
                                             m_form.m_window ? m_form.m_window->FrameMemory() : nullptr);
    else if (m_buffer->Width() != w || m_buffer->Height() != h)
        m_buffer->SetSize(w, h, m_form.Color());
    if (m_buffer->Scale() != scale) {
        m_buffer->SetScale(scale);
        Invalidate({0, 0, m_form.Width(), m_form.Height()});
    }
}

const TBitmap& FormPainter::BackBuffer() {
    EnsureBuffer();
    if (!m_form.m_window || !m_form.m_window->Visible()) {
        Invalidate({0, 0, m_form.Width(), m_form.Height()});
        const TRect area = m_dirty;
        m_dirty = {};
        PaintArea(area);
    }
    return *m_buffer;
}

void FormPainter::Invalidate(const TRect& rect) {
    m_dirty = Union(m_dirty, rect.Intersect({0, 0, m_form.Width(), m_form.Height()}));
}

void FormPainter::PaintPending() {
    if (m_painting || m_dirty.IsEmpty() || !m_form.m_window || !m_form.m_window->Visible())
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
    presented = presented.Intersect({0, 0, m_form.Width(), m_form.Height()});
    const TRect pixels = DeviceScale::EdgesToPixels(presented, m_buffer->Scale());
    if (pixels == TRect{0, 0, m_buffer->Width(), m_buffer->Height()})
        m_form.m_window->Present(*m_buffer);
    else
        m_form.m_window->Present(*m_buffer, &pixels);
}

void FormPainter::PaintArea(const TRect& area) {
    EnsureBuffer();
    struct Flag {
        bool& painting;
        ~Flag() { painting = false; }
    } flag{m_painting};
    m_painting = true;
    TCanvas& canvas = m_buffer->Canvas();
    PaintFrame(canvas, area);
    PaintControl(canvas, m_form, area);
}

void FormPainter::PaintFrame(TCanvas& canvas, const TRect& area) {
    if (m_form.m_borderStyle == bsNone)
        return;
    TCanvasState saved(canvas);
    canvas.SetOrigin({0, 0});
    canvas.SetClipRect(area);
    FormFrame::State state;
    state.active = m_form.m_active || !m_form.m_window;
    state.closeBoxDown = m_form.m_input.CloseBoxPressed();
    FormFrame::Paint(canvas, m_form.m_borderStyle, {m_form.Width(), m_form.Height()}, m_form.Caption(), state);
}

// The control paints with its origin at its top-left corner, clipped to its part of `area`,
// with a fresh pen, a brush of its colour and its font; whatever it changes ends with its paint.
void FormPainter::PaintControl(TCanvas& canvas, TControl& control, const TRect& area) {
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

void FormPainter::PaintChildren(TCanvas& canvas, TWinControl& parent, const TRect& area) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* child = parent.Controls(i);
            const bool windowed = child->AsWinControl() != nullptr;
            if (windowed == (pass == 1) && child->Visible())
                PaintControl(canvas, *child, area);
        }
    }
}

void FormPainter::ReleaseBuffer() {
    m_buffer.reset();
    Invalidate({0, 0, m_form.Width(), m_form.Height()});
}

void FormPainter::Resized() {
    if (m_buffer)
        EnsureBuffer();
    Invalidate({0, 0, m_form.Width(), m_form.Height()});
}
