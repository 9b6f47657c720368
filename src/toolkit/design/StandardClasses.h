#pragma once
#include "toolkit/ControlTypes.h"
#include "toolkit/design/TDesignClasses.h"
#include "toolkit/design/TDesignValue.h"

// Registers the toolkit's classes with their published properties: TComponent, TControl,
// TGraphicControl, TWinControl, TCustomForm and TForm. DesignClasses() calls it once.
void RegisterStandardClasses(TDesignClasses& classes);

// Value names of the toolkit's property types, for other layers' registrations.
const TDesignNames<TAlign>& AlignNames();
const TDesignNames<TAnchorKind>& AnchorNames();
const TDesignNames<TAlignment>& AlignmentNames();
const TDesignNames<TBevelCut>& BevelNames();
const TDesignNames<TCursor>& CursorNames();

// Events stream after every property of a class, so no handler runs while a design sets the
// properties that follow it.
template <class T>
void ControlEvents(TDesignClassBuilder<T>& builder) {
    builder.Event("OnCanResize", &TControl::OnCanResize)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseEnter", &TControl::OnMouseEnter)
        .Event("OnMouseLeave", &TControl::OnMouseLeave)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnResize", &TControl::OnResize);
}

template <class T>
void WinControlEvents(TDesignClassBuilder<T>& builder) {
    ControlEvents(builder);
    builder.Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
}
