#include "DialogPictures.h"

#include "SkinPainter.h"

#include <cmath>

namespace {

constexpr int kBanner = 65;
constexpr int kTitleWidth = 346;
constexpr int kBar = 45;

TColor BannerLine(const TSkinTheme& theme) { return Mix(theme.BannerTint, theme.Accent, 0.35); }

TColor BarRow(const TSkinTheme& theme, int y) {
    if (y == 0)
        return Darken(theme.BarBottom, 0.22);
    if (y == 1)
        return clWhite;
    return Mix(theme.BarTop, theme.BarBottom, (y - 2) / double(kBar - 3));
}

void DrawBannerLine(TBitmap& bitmap, const TSkinTheme& theme) {
    for (int x = 0; x < bitmap.Width(); ++x)
        bitmap.SetPixel(x, kBanner - 1, BannerLine(theme));
}

}

TBitmap BannerIconPicture(const TSkinTheme& theme) {
    TBitmap bitmap(kBanner, kBanner, clWhite);
    TVec centre{32.5, 31.5};
    Fill(bitmap, Circle(centre, 26), VerticalGradient(Lighten(theme.Accent, 0.9), Lighten(theme.Accent, 0.7), 6, 58));
    Fill(bitmap, Outline(Circle(centre, 26), 1.0), Lighten(theme.Accent, 0.55));

    // The shackle: the upper half of a ring with two legs, in brushed steel.
    TShape ring = Subtract(Outline(Circle({32.5, 27}, 9), 4.2), RoundBox(10, 27, 55, 40, 0));
    TShape shackle = Union(ring, Union(Stroke({23.5, 27}, {23.5, 33}, 4.2), Stroke({41.5, 27}, {41.5, 33}, 4.2)));
    Fill(bitmap, Outline(shackle, 1.2), RGB(96, 102, 116));
    Fill(bitmap, shackle, VerticalGradient(RGB(240, 242, 246), RGB(150, 156, 170), 16, 34));

    // The body: a gold block with a soft shadow, a highlight and a keyhole.
    TShape body = RoundBox(18, 30, 47, 53, 4);
    Fill(bitmap, RoundBox(19, 32, 49, 55, 5), clBlack, 0.16);
    Fill(bitmap, body, VerticalGradient(RGB(255, 222, 110), RGB(212, 146, 28), 30, 53));
    Fill(bitmap, Outline(body, 1.0), RGB(150, 98, 16));
    Fill(bitmap, RoundBox(20, 32, 45, 38, 2.5), clWhite, 0.35);
    Fill(bitmap, Union(Circle({32.5, 39.5}, 3.2), Stroke({32.5, 40}, {32.5, 47}, 2.6)), RGB(92, 58, 8));

    DrawBannerLine(bitmap, theme);
    return bitmap;
}

TBitmap BannerTitlePicture(const TSkinTheme& theme) {
    TBitmap bitmap(kTitleWidth, kBanner);
    for (int y = 0; y < kBanner; ++y)
        for (int x = 0; x < kTitleWidth; ++x)
            bitmap.SetPixel(x, y, Mix(clWhite, theme.BannerTint, std::pow(x / double(kTitleWidth - 1), 1.4)));
    // Two wide, faint arcs sweeping in from the right.
    Fill(bitmap, Outline(Circle({430, 150}, 150), 14), clWhite, 0.45);
    Fill(bitmap, Outline(Circle({470, 130}, 150), 5), theme.Accent, 0.08);
    DrawBannerLine(bitmap, theme);
    return bitmap;
}

TBitmap ButtonBarPicture(const TSkinTheme& theme) {
    TBitmap bitmap(64, kBar);
    PaintRows(bitmap, [&](int y) { return BarRow(theme, y); });
    return bitmap;
}

TBitmap BarButtonPicture(const TSkinTheme& theme, TBarButtonState state) {
    TBitmap bitmap(75, kBar);
    PaintRows(bitmap, [&](int y) { return BarRow(theme, y); });

    TShape face = RoundBox(3, 9, 72, 36, 4);
    TShape border = Outline(RoundBox(3.5, 9.5, 71.5, 35.5, 3.5), 1.0);
    TColor top = clWhite, bottom = Mix(clWhite, theme.BarBottom, 0.9), line = RGB(128, 140, 160);
    switch (state) {
    case TBarButtonState::Up:
        break;
    case TBarButtonState::Hot:
        bottom = Lighten(theme.Accent, 0.8);
        line = theme.Accent;
        break;
    case TBarButtonState::Down:
        top = Lighten(theme.Accent, 0.72);
        bottom = Lighten(theme.Accent, 0.9);
        line = Darken(theme.Accent, 0.25);
        break;
    case TBarButtonState::Disable:
        top = bottom = RGB(240, 240, 240);
        line = RGB(186, 186, 186);
        break;
    }
    Fill(bitmap, RoundBox(3, 10, 72, 37, 4), clBlack, state == TBarButtonState::Disable ? 0.0 : 0.08);
    Fill(bitmap, face, VerticalGradient(top, bottom, 10, 35));
    if (state == TBarButtonState::Hot)
        Fill(bitmap, Outline(RoundBox(4.5, 10.5, 70.5, 34.5, 2.5), 1.0), Lighten(theme.Accent, 0.45), 0.6);
    if (state != TBarButtonState::Down && state != TBarButtonState::Disable)
        Fill(bitmap, RoundBox(5, 10.5, 70, 11.5, 0), clWhite, 0.9);
    Fill(bitmap, border, line);
    return bitmap;
}
