#pragma once
#include "graphics/TCanvas.h"

// Saves a canvas's origin, clip, pen, brush, font and copy mode, and puts them back when it goes
// out of scope, also on an exception: whoever draws may change them freely inside the scope.
class TCanvasState {
public:
    explicit TCanvasState(TCanvas& canvas)
        : m_canvas(canvas),
          m_origin(canvas.Origin()),
          m_clip(canvas.ClipRect()),
          m_pen(canvas.Pen),
          m_brush(canvas.Brush),
          m_font(canvas.Font),
          m_copyMode(canvas.CopyMode) {}
    ~TCanvasState() {
        m_canvas.SetOrigin(m_origin);
        m_canvas.SetClipRect(m_clip);
        m_canvas.Pen = m_pen;
        m_canvas.Brush = m_brush;
        m_canvas.Font = m_font;
        m_canvas.CopyMode = m_copyMode;
    }
    TCanvasState(const TCanvasState&) = delete;
    TCanvasState& operator=(const TCanvasState&) = delete;

private:
    TCanvas& m_canvas;
    TPoint m_origin;
    TRect m_clip;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    unsigned m_copyMode;
};
