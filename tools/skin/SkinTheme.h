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
    TColor Accent;        // face of the bar buttons at rest; white captions sit on it
    TColor BannerDeep;    // left end of the banner, behind the padlock and the white labels
    TColor BannerBright;  // right end of the banner
    TColor BarTop;        // button bar gradient
    TColor BarBottom;
};

inline constexpr TSkinTheme kBlueTheme{
    "Blue", RGB(12, 38, 96), RGB(78, 132, 218), RGB(22, 64, 156), RGB(30, 74, 166),
    RGB(214, 66, 52), RGB(40, 96, 192), RGB(12, 40, 104), RGB(52, 116, 212), RGB(247, 249, 252),
    RGB(219, 226, 238)};

inline constexpr TSkinTheme kJadeTheme{
    "Jade", RGB(8, 58, 50), RGB(68, 164, 142), RGB(14, 96, 82), RGB(22, 108, 94),
    RGB(204, 72, 52), RGB(18, 116, 96), RGB(6, 62, 52), RGB(34, 146, 120), RGB(247, 251, 249),
    RGB(216, 234, 227)};
