#pragma once
#include "graphics/TBitmap.h"

// The stock glyphs of the normal-button style.
enum TNormalPicKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

// The embedded two-frame glyph bitmap of a kind: 36 x 18 (bkAll 36 x 19), the enabled image in
// the left half, the disabled one in the right. bkCustom has none: an empty bitmap.
TBitmap LoadStockGlyph(TNormalPicKind kind);
