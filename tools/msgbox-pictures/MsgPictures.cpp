#include "MsgPictures.h"

#include "SkinPainter.h"

#include <algorithm>

namespace {

// Drawn transparently by the dialog, so never used inside a picture.
constexpr TColor kKey = RGB(255, 0, 255);
// What anti-aliased icon edges are blended against: close to the dialog's background.
constexpr TColor kNeutral = RGB(240, 240, 240);

constexpr int kIcon = 40;
constexpr int kFaceWidth = 79;
constexpr int kFaceHeight = 27;

struct TIconColors {
    TColor Light;    // top of the disc
    TColor Dark;     // bottom of the disc
    TColor Rim;
};

TIconColors ColorsOf(TMsgIcon icon) {
    if (icon == TMsgIcon::Error)
        return {RGB(246, 112, 96), RGB(188, 28, 20), RGB(140, 16, 10)};
    return {RGB(104, 160, 240), RGB(24, 78, 186), RGB(16, 54, 136)};
}

TShape InformationMark() {
    return Union(Circle({20, 11.5}, 2.6), RoundBox(17.9, 16, 22.1, 30, 1.0));
}

// A hook over the top, down the right to the centre line, then a short stem and a dot.
TShape QuestionMark() {
    const TVec centre{20, 15};
    const double radius = 5.6, width = 3.8;
    TShape hook = Subtract(Outline(Circle(centre, radius), width), RoundBox(0, centre.Y, centre.X, 40, 0));
    TShape leftEnd = Circle({centre.X - radius, centre.Y}, width / 2);
    TShape stem = Stroke({centre.X, centre.Y + radius}, {centre.X, 24.2}, width);
    return Union(Union(hook, leftEnd), Union(stem, Circle({20, 29.6}, 2.4)));
}

TShape Cross() {
    return Union(Stroke({14, 14}, {26, 26}, 4.2), Stroke({26, 14}, {14, 26}, 4.2));
}

TShape MarkOf(TMsgIcon icon) {
    switch (icon) {
    case TMsgIcon::Information: return InformationMark();
    case TMsgIcon::Question: return QuestionMark();
    case TMsgIcon::Error: return Cross();
    }
    return Cross();
}

bool OnFace(int x, int y) {
    // Corners cut at 45 degrees, two pixels deep.
    const int dx = std::min(x, kFaceWidth - 1 - x), dy = std::min(y, kFaceHeight - 1 - y);
    return dx + dy >= 2;
}

bool OnBorder(int x, int y) {
    const int dx = std::min(x, kFaceWidth - 1 - x), dy = std::min(y, kFaceHeight - 1 - y);
    return OnFace(x, y) && (dx == 0 || dy == 0 || dx + dy == 2);
}

}

TBitmap BackgroundPicture() {
    TBitmap bitmap(83, 68);
    PaintRows(bitmap, [](int y) { return Mix(clWhite, RGB(222, 225, 230), y / 67.0); });
    return bitmap;
}

TBitmap IconPicture(TMsgIcon icon) {
    const TIconColors colors = ColorsOf(icon);
    const TVec centre{20, 20};
    const double radius = 17.5;
    TShape disc = Circle(centre, radius);
    TShape shadow = Circle({centre.X + 0.8, centre.Y + 1.3}, radius + 0.6);

    TBitmap bitmap(kIcon, kIcon, kNeutral);
    Fill(bitmap, shadow, RGB(120, 120, 120), 0.35);
    Fill(bitmap, disc, VerticalGradient(colors.Light, colors.Dark, 3, 37));
    TShape gloss = Circle({centre.X, 12}, 12);
    Fill(bitmap, [=](TVec p) { return std::max(gloss(p), disc(p)); }, clWhite, 0.22);   // upper half, inside the disc
    Fill(bitmap, Outline(disc, 1.1), colors.Rim);
    Fill(bitmap, MarkOf(icon), Darken(colors.Dark, 0.35), 0.45);   // a faint engraving under the mark
    Fill(bitmap, MarkOf(icon), clWhite);

    // Everything the shapes do not touch becomes the key colour.
    TBitmap mask(kIcon, kIcon, clBlack);
    Fill(mask, Union(disc, shadow), clWhite);
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x)
            if (mask.GetPixel(x, y) == clBlack)
                bitmap.SetPixel(x, y, kKey);
    return bitmap;
}

TBitmap ButtonFacePicture(TFaceState state) {
    TColor border = RGB(58, 110, 196);
    TColor faceTop = clWhite, faceBottom = RGB(222, 230, 242);
    if (state == TFaceState::Hot) {
        border = RGB(236, 140, 28);
        faceBottom = RGB(250, 232, 204);
    } else if (state == TFaceState::Down) {
        border = RGB(24, 56, 120);
        faceTop = RGB(206, 216, 232);
        faceBottom = RGB(236, 240, 247);
    }
    TBitmap bitmap(kFaceWidth, kFaceHeight, kKey);
    for (int y = 0; y < kFaceHeight; ++y) {
        const TColor face = Mix(faceTop, faceBottom, (y - 1) / double(kFaceHeight - 3));
        for (int x = 0; x < kFaceWidth; ++x) {
            if (!OnFace(x, y))
                continue;
            if (OnBorder(x, y))
                bitmap.SetPixel(x, y, border);
            else if (state != TFaceState::Down && (y == 1 || x == 1))
                bitmap.SetPixel(x, y, clWhite);   // the raised face's inner highlight
            else if (state == TFaceState::Down && (y == 1 || x == 1))
                bitmap.SetPixel(x, y, Darken(faceTop, 0.08));   // the pressed face's inner shadow
            else
                bitmap.SetPixel(x, y, face);
        }
    }
    return bitmap;
}
