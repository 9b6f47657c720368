#pragma once
#include "graphics/TBitmap.h"
#include "graphics/Types.h"

#include <memory>

class TCanvas;
class TControl;
class TCustomForm;
class TWinControl;

// The paint half of a form: its back buffer at the form's outer size, the area invalidated since
// the last paint, and the painting of the frame and of every control in painting order, each on
// the canvas lent to it. The form presents what is painted in one transfer.
class FormPainter {
public:
    explicit FormPainter(TCustomForm& form) : m_form(form) {}
    FormPainter(const FormPainter&) = delete;
    FormPainter& operator=(const FormPainter&) = delete;

    // The back buffer; painted whole first while the form's window is not on screen.
    const TBitmap& BackBuffer();
    // Marks a part of the back buffer (clipped to the form) for the next paint.
    void Invalidate(const TRect& rect);
    bool HasPending() const { return !m_dirty.IsEmpty(); }
    // Paints the invalidated area and presents it, when the window is on screen.
    void PaintPending();
    // Follows the form's new outer size.
    void Resized();
    // Lets go of the back buffer, which may live in the window's frame memory: before the window
    // goes. The next paint makes it again, in the next window's memory, and paints it whole.
    void ReleaseBuffer();

private:
    void EnsureBuffer();
    void PaintArea(const TRect& area);
    void PaintFrame(TCanvas& canvas, const TRect& area);
    void PaintControl(TCanvas& canvas, TControl& control, const TRect& area);
    void PaintChildren(TCanvas& canvas, TWinControl& parent, const TRect& area);

    TCustomForm& m_form;
    std::unique_ptr<TBitmap> m_buffer;
    TRect m_dirty{};
    bool m_painting = false;
};
