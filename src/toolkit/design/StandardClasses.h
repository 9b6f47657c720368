#pragma once
#include "toolkit/ControlTypes.h"
#include "toolkit/design/TDesignValue.h"

class TDesignClasses;

// Registers the toolkit's classes with their published properties: TComponent, TControl,
// TGraphicControl, TWinControl, TCustomForm, TForm and the standard controls. DesignClasses()
// calls it once.
void RegisterStandardClasses(TDesignClasses& classes);

// Value names of the toolkit's property types, for other layers' registrations.
const TDesignNames<TAlign>& AlignNames();
const TDesignNames<TAnchorKind>& AnchorNames();
const TDesignNames<TAlignment>& AlignmentNames();
const TDesignNames<TBevelCut>& BevelNames();
const TDesignNames<TCursor>& CursorNames();
