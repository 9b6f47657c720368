#pragma once
#include "graphics/Types.h"

class TControl;
class TCustomForm;
class TWinControl;

// What a control asks of the form it lies on. The form implements it, and every control holds
// the one of its form (set when the control is inserted into a parent, cleared when it is
// removed), so that the control classes need neither the form's header nor a search up the
// parent chain.
class FormSeam {
public:
    virtual TCustomForm& SeamForm() = 0;
    // Whether the form's native window is on screen.
    virtual bool WindowShowing() const = 0;
    // Marks a part of the back buffer (outer coordinates) for the next paint.
    virtual void InvalidateBufferRect(const TRect& rect) = 0;
    // Paints what is marked and presents it.
    virtual void PaintPending() = 0;
    // The control (and everything inside it) goes out of sight: focus, pointer and capture let go.
    virtual void ControlHidden(TControl* control) = 0;
    // The control's cursor changed: the pointer's shape follows when it is over the control.
    virtual void ControlCursorChanged(TControl* control) = 0;
    virtual TWinControl* ActiveControl() const = 0;
    virtual void SetActiveControl(TWinControl* control) = 0;

protected:
    ~FormSeam() = default;
};
