#include "DialogPictures.h"

#include "SkinPainter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBanner = 65;
constexpr int kTitleWidth = 346;
constexpr int kBannerWidth = kBanner + kTitleWidth;
constexpr int kBar = 45;

// The banner's backdrop at (x, y) across icon and title together, so the two read as one piece:
// deep behind the padlock and the white labels, brightening towards the right, where a soft glow
// sits near the top; a faint sheen above the middle, a little shade below.
TColor BannerPixel(const TSkinTheme& theme, int x, int y) {
    const double across = x / double(kBannerWidth - 1);
    TColor color = Mix(theme.BannerDeep, theme.BannerBright, std::pow(across, 1.8));
    const double glowDistance = std::hypot(x - (kBannerWidth + 10.0), (y - 8.0) * 1.6) / 190.0;
    const double glow = std::pow(std::max(0.0, 1.0 - glowDistance), 2.0);
    color = Mix(color, Lighten(theme.BannerBright, 0.5), 0.45 * glow);
    const double middle = kBanner / 2.0;
    return y < middle ? Lighten(color, 0.09 * (1.0 - y / middle)) : Darken(color, 0.12 * (y - middle) / middle);
}

void PaintBanner(TBitmap& bitmap, const TSkinTheme& theme, int offset) {
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, BannerPixel(theme, offset + x, y));
}

// The dark line that closes the banner at the bottom.
void DrawBannerLine(TBitmap& bitmap, const TSkinTheme& theme) {
    for (int x = 0; x < bitmap.Width(); ++x)
        bitmap.SetPixel(x, kBanner - 1, Darken(theme.BannerDeep, 0.35));
}

TColor BarRow(const TSkinTheme& theme, int y) {
    if (y == 0)
        return Darken(theme.BarBottom, 0.22);
    if (y == 1)
        return clWhite;
    return Mix(theme.BarTop, theme.BarBottom, (y - 2) / double(kBar - 3));
}

struct TButtonColours {
    TColor Top;
    TColor Bottom;
    TColor Line;
};

// Deep enough everywhere for a white caption: hot is brighter, down darker, disable a mid grey
// that still shows the white, embossed disabled caption.
TButtonColours ButtonColours(const TSkinTheme& theme, TBarButtonState state) {
    const TColor face = theme.Accent;
    switch (state) {
    case TBarButtonState::Hot:
        return {Lighten(face, 0.26), face, Darken(face, 0.42)};
    case TBarButtonState::Down:
        return {Darken(face, 0.44), Darken(face, 0.16), Darken(face, 0.62)};
    case TBarButtonState::Disable:
        return {RGB(160, 162, 166), RGB(128, 130, 134), RGB(100, 102, 106)};
    case TBarButtonState::Up:
        break;
    }
    return {Lighten(face, 0.1), Darken(face, 0.26), Darken(face, 0.52)};
}

}

TBitmap BannerIconPicture(const TSkinTheme& theme) {
    TBitmap bitmap(kBanner, kBanner);
    PaintBanner(bitmap, theme, 0);
    TVec centre{32.5, 31.5};
    Fill(bitmap, Circle(centre, 26), VerticalGradient(clWhite, theme.BannerBright, 6, 58), 0.16);
    Fill(bitmap, Outline(Circle(centre, 26), 1.0), clWhite, 0.3);

    // The shackle: the upper half of a ring with two legs, in brushed steel.
    TShape ring = Subtract(Outline(Circle({32.5, 27}, 9), 4.2), RoundBox(10, 27, 55, 40, 0));
    TShape shackle = Union(ring, Union(Stroke({23.5, 27}, {23.5, 33}, 4.2), Stroke({41.5, 27}, {41.5, 33}, 4.2)));
    Fill(bitmap, Outline(shackle, 1.2), RGB(60, 64, 76));
    Fill(bitmap, shackle, VerticalGradient(RGB(244, 246, 250), RGB(150, 156, 170), 16, 34));

    // The body: a gold block with a soft shadow, a highlight and a keyhole.
    TShape body = RoundBox(18, 30, 47, 53, 4);
    Fill(bitmap, RoundBox(19, 32, 49, 55, 5), clBlack, 0.3);
    Fill(bitmap, body, VerticalGradient(RGB(255, 222, 110), RGB(212, 146, 28), 30, 53));
    Fill(bitmap, Outline(body, 1.0), RGB(130, 84, 12));
    Fill(bitmap, RoundBox(20, 32, 45, 38, 2.5), clWhite, 0.35);
    Fill(bitmap, Union(Circle({32.5, 39.5}, 3.2), Stroke({32.5, 40}, {32.5, 47}, 2.6)), RGB(92, 58, 8));
    DrawBannerLine(bitmap, theme);
    return bitmap;
}

TBitmap BannerTitlePicture(const TSkinTheme& theme) {
    TBitmap bitmap(kTitleWidth, kBanner);
    PaintBanner(bitmap, theme, kBanner);
    // Light arcs sweeping in from the right, clear of the labels on the left.
    Fill(bitmap, Outline(Circle({440, 160}, 160), 18), clWhite, 0.08);
    Fill(bitmap, Outline(Circle({452, 150}, 150), 1.5), clWhite, 0.42);
    Fill(bitmap, Outline(Circle({474, 136}, 150), 1.0), clWhite, 0.24);
    DrawBannerLine(bitmap, theme);
    return bitmap;
}

TBitmap ButtonBarPicture(const TSkinTheme& theme) {
    TBitmap bitmap(64, kBar);
    PaintRows(bitmap, [&](int y) { return BarRow(theme, y); });
    return bitmap;
}

// A rounded face on the bar's own rows, so its corners blend into the bar around it.
TBitmap BarButtonPicture(const TSkinTheme& theme, TBarButtonState state) {
    TBitmap bitmap(75, kBar);
    PaintRows(bitmap, [&](int y) { return BarRow(theme, y); });

    const TButtonColours colours = ButtonColours(theme, state);
    const bool raised = state == TBarButtonState::Up || state == TBarButtonState::Hot;
    TShape face = RoundBox(4, 8, 71, 37, 5);
    Fill(bitmap, RoundBox(4, 9, 71, 38.5, 5), clBlack, state == TBarButtonState::Down ? 0.06 : 0.16);
    Fill(bitmap, face, VerticalGradient(colours.Top, colours.Bottom, 8, 37));
    if (raised) {
        // A glassy upper half and a thin inner light along the rim.
        Fill(bitmap, Subtract(face, RoundBox(0, 22, 75, 45, 0)), clWhite, 0.1);
        Fill(bitmap, Outline(RoundBox(5.5, 9.5, 69.5, 35.5, 3.5), 1.0), clWhite, 0.28);
    } else if (state == TBarButtonState::Down) {
        Fill(bitmap, Subtract(face, RoundBox(0, 11, 75, 45, 0)), clBlack, 0.22);
    }
    Fill(bitmap, Outline(RoundBox(4.5, 8.5, 70.5, 36.5, 4.5), 1.0), colours.Line);
    return bitmap;
}
