#pragma once
#include "SkinTheme.h"
#include "graphics/TBitmap.h"

// A dialog's banner (a 65 x 65 padlock icon and a 346 x 65 title area) and its button bar
// (45 high) with 75 x 45 buttons.

TBitmap BannerIconPicture(const TSkinTheme& theme);
TBitmap BannerTitlePicture(const TSkinTheme& theme);

enum class TBarButtonState { Up, Hot, Down, Disable };
TBitmap ButtonBarPicture(const TSkinTheme& theme);
TBitmap BarButtonPicture(const TSkinTheme& theme, TBarButtonState state);
