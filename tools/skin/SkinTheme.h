#pragma once
#include "graphics/Color.h"

// The colours of one skin style.
struct TSkinTheme {
    const char* Name;
    TColor Outline;       // the one-pixel line around the whole window
    TColor TitleTop;      // title bar gradient
    TColor TitleBottom;
    TColor Edge;          // body of the left, right and bottom edges
    TColor CloseHot;      // face of the close button under the pointer
    TColor Accent;        // hot and pressed bar buttons, the banner's badge
    TColor BannerTint;    // right end of the banner's title gradient
    TColor BarTop;        // button bar gradient
    TColor BarBottom;
};

inline constexpr TSkinTheme kBlueTheme{
    "Blue", RGB(12, 38, 96), RGB(78, 132, 218), RGB(22, 64, 156), RGB(30, 74, 166),
    RGB(214, 66, 52), RGB(44, 104, 206), RGB(212, 227, 250), RGB(247, 249, 252), RGB(219, 226, 238)};

inline constexpr TSkinTheme kJadeTheme{
    "Jade", RGB(8, 58, 50), RGB(68, 164, 142), RGB(14, 96, 82), RGB(22, 108, 94),
    RGB(204, 72, 52), RGB(26, 140, 116), RGB(212, 240, 230), RGB(247, 251, 249), RGB(216, 234, 227)};
