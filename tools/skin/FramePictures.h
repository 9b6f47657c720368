#pragma once
#include "SkinTheme.h"
#include "graphics/TBitmap.h"

// The base form's pictures, at the sizes and places of its design.

// Title bar 506 x 29 and the edges, 5 pixels thick.
TBitmap TitleBarPicture(const TSkinTheme& theme);
TBitmap LeftEdgePicture(const TSkinTheme& theme);
TBitmap RightEdgePicture(const TSkinTheme& theme);
TBitmap BottomEdgePicture(const TSkinTheme& theme);

// Title-bar buttons over the title bar's own background: close and minimise 29 x 27, the
// maximise button 34 x 29 (`restore` draws the glyph shown while maximised).
TBitmap CloseButtonPicture(const TSkinTheme& theme, bool hot);
TBitmap MinimizeButtonPicture(const TSkinTheme& theme, bool hot);
TBitmap MaximizeButtonPicture(const TSkinTheme& theme, bool restore, bool hot);
