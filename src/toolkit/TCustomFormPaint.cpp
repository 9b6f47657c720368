// Painting of a form: the back buffer, the invalidated area, the frame and the controls in
// their painting order, and the canvas lent to each control.
#include "toolkit/TCustomForm.h"

#include "toolkit/FormFrame.h"

#include "graphics/TCanvas.h"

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
        TCustomForm* form;
        ~Flag() { form->m_painting = false; form->m_canvasControl = nullptr; }
    } flag{this};
    m_painting = true;
    m_paintClip = area;
    PaintFrame();
    PaintControl(*this, area);
}

void TCustomForm::PaintFrame() {
    if (m_borderStyle == bsNone)
        return;
    TCanvas& canvas = m_buffer->Canvas();
    canvas.SetOrigin({0, 0});
    canvas.SetClipRect(m_paintClip);
    m_canvasControl = nullptr;
    FormFrame::State state;
    state.active = m_active || !m_window;
    state.closeBoxDown = m_closeBoxDown && m_closeBoxHot;
    FormFrame::Paint(canvas, m_borderStyle, {Width(), Height()}, Caption(), state);
}

void TCustomForm::PaintControl(TControl& control, const TRect& area) {
    const TRect clip = control.VisibleBufferRect().Intersect(area);
    if (clip.IsEmpty())
        return;
    auto* container = dynamic_cast<TWinControl*>(&control);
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
        m_canvasControl = nullptr;
        m_paintClip = clip;
        CanvasFor(control);
        control.Paint();
        m_paintClip = area;
    }
    if (container)
        PaintChildren(*container, clip);
}

void TCustomForm::PaintChildren(TWinControl& parent, const TRect& area) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* child = parent.Controls(i);
            const bool windowed = dynamic_cast<TWinControl*>(child) != nullptr;
            if (windowed == (pass == 1) && child->Visible())
                PaintControl(*child, area);
        }
    }
}

TCanvas& TCustomForm::CanvasFor(const TControl& control) {
    EnsureBuffer();
    TCanvas& canvas = m_buffer->Canvas();
    if (m_canvasControl == &control)
        return canvas;
    m_canvasControl = &control;
    canvas.SetOrigin(control.BufferOrigin());
    TRect clip = control.VisibleBufferRect();
    if (m_painting)
        clip = clip.Intersect(m_paintClip);
    canvas.SetClipRect(clip.IsEmpty() ? TRect{0, 0, 0, 0} : clip);
    canvas.Pen = TPen{};
    canvas.Brush = TBrush{};
    canvas.Brush.Color = control.Color();
    canvas.Font = control.Font();
    canvas.CopyMode = SRCCOPY;
    return canvas;
}

void TCustomForm::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
}
