#include "FramePictures.h"

#include "SkinPainter.h"

#include <algorithm>

namespace {

constexpr int kTitleWidth = 506;
constexpr int kTitleHeight = 29;
constexpr int kEdge = 5;

// Where the title-bar buttons sit on the title bar in the base design.
constexpr TVec kCloseAt{476, 2};
constexpr TVec kMaxAt{442, 1};
constexpr TVec kMinAt{412, 2};

// A dark outline on top, a light line under it, a glossy upper half and a deeper lower half.
TColor TitleRow(const TSkinTheme& theme, int y) {
    if (y <= 0)
        return theme.Outline;
    if (y == 1)
        return Lighten(theme.TitleTop, 0.38);
    if (y >= kTitleHeight - 1)
        return Darken(theme.TitleBottom, 0.3);
    if (y < 14)
        return Mix(Lighten(theme.TitleTop, 0.16), theme.TitleTop, (y - 2) / 11.0);
    return Mix(Mix(theme.TitleTop, theme.TitleBottom, 0.55), theme.TitleBottom, (y - 14) / 13.0);
}

// The title bar's pixel at (x, y), its ends continuing the edges' outline and highlight.
TColor TitlePixel(const TSkinTheme& theme, int x, int y) {
    TColor row = TitleRow(theme, std::min(y, kTitleHeight - 1));
    if (x <= 0 || x >= kTitleWidth - 1)
        return theme.Outline;
    if (x == 1 && y > 0)
        return Lighten(row, 0.18);
    return row;
}

// Left to right across the left edge: outline, highlight, body, body, shade next to the content.
TColor EdgeProfile(const TSkinTheme& theme, int i) {
    const TColor profile[kEdge] = {theme.Outline, Lighten(theme.Edge, 0.22), theme.Edge, theme.Edge,
                                   Darken(theme.Edge, 0.35)};
    return profile[i];
}

TBitmap TitleButtonBackground(const TSkinTheme& theme, TVec at, int width, int height) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, TitlePixel(theme, int(at.X) + x, int(at.Y) + y));
    return bitmap;
}

// The face behind a glyph: a faint glass outline at rest, a solid rounded face when hot.
void DrawButtonFace(TBitmap& bitmap, const TShape& face, TColor hotColor, bool hot, double top, double bottom) {
    if (hot) {
        Fill(bitmap, face, VerticalGradient(Lighten(hotColor, 0.3), Darken(hotColor, 0.08), top, bottom));
        Fill(bitmap, Outline(face, 1.0), Darken(hotColor, 0.45), 0.9);
    } else {
        Fill(bitmap, face, clWhite, 0.07);
        Fill(bitmap, Outline(face, 1.0), clWhite, 0.22);
    }
}

// A white glyph with a soft dark shadow one pixel below it.
void DrawGlyph(TBitmap& bitmap, const TShape& glyph) {
    Fill(bitmap, [glyph](TVec p) { return glyph({p.X, p.Y - 1}); }, clBlack, 0.3);
    Fill(bitmap, glyph, clWhite);
}

}

TBitmap TitleBarPicture(const TSkinTheme& theme) {
    return TitleButtonBackground(theme, {0, 0}, kTitleWidth, kTitleHeight);
}

TBitmap LeftEdgePicture(const TSkinTheme& theme) {
    TBitmap bitmap(kEdge, 32);
    PaintColumns(bitmap, [&](int x) { return EdgeProfile(theme, x); });
    return bitmap;
}

TBitmap RightEdgePicture(const TSkinTheme& theme) {
    TBitmap bitmap(kEdge, 32);
    PaintColumns(bitmap, [&](int x) { return EdgeProfile(theme, kEdge - 1 - x); });
    return bitmap;
}

TBitmap BottomEdgePicture(const TSkinTheme& theme) {
    TBitmap bitmap(kTitleWidth, kEdge);
    for (int y = 0; y < kEdge; ++y) {
        for (int x = 0; x < kTitleWidth; ++x) {
            // The outermost of the side and bottom profiles wins, so the corners turn smoothly.
            int fromSide = std::min(x, kTitleWidth - 1 - x);
            bitmap.SetPixel(x, y, EdgeProfile(theme, std::min(fromSide, kEdge - 1 - y)));
        }
    }
    return bitmap;
}

TBitmap CloseButtonPicture(const TSkinTheme& theme, bool hot) {
    TBitmap bitmap = TitleButtonBackground(theme, kCloseAt, 29, 27);
    DrawButtonFace(bitmap, RoundBox(3, 3, 26, 22, 4), theme.CloseHot, hot, 3, 22);
    TVec c{14.5, 12.5};
    DrawGlyph(bitmap, Union(Stroke({c.X - 4, c.Y - 4}, {c.X + 4, c.Y + 4}, 2.0),
                            Stroke({c.X - 4, c.Y + 4}, {c.X + 4, c.Y - 4}, 2.0)));
    return bitmap;
}

TBitmap MinimizeButtonPicture(const TSkinTheme& theme, bool hot) {
    TBitmap bitmap = TitleButtonBackground(theme, kMinAt, 29, 27);
    DrawButtonFace(bitmap, RoundBox(3, 3, 26, 22, 4), Lighten(theme.TitleTop, 0.2), hot, 3, 22);
    DrawGlyph(bitmap, RoundBox(10, 15, 19, 17, 0.5));
    return bitmap;
}

TBitmap MaximizeButtonPicture(const TSkinTheme& theme, bool restore, bool hot) {
    TBitmap bitmap = TitleButtonBackground(theme, kMaxAt, 34, 29);
    DrawButtonFace(bitmap, RoundBox(4, 4, 30, 23, 4), Lighten(theme.TitleTop, 0.2), hot, 4, 23);
    if (restore) {
        TShape front = Union(Outline(RoundBox(12, 11, 20, 18, 0.5), 1.3), RoundBox(11.5, 10.5, 20.5, 12.5, 0));
        TShape back = Union(Outline(RoundBox(15, 8, 23, 15, 0.5), 1.3), RoundBox(14.5, 7.5, 23.5, 9.5, 0));
        DrawGlyph(bitmap, Union(front, Subtract(back, RoundBox(11, 10, 21, 19, 0))));
    } else {
        DrawGlyph(bitmap, Union(Outline(RoundBox(12, 9, 22, 18, 0.5), 1.3), RoundBox(11.5, 8.5, 22.5, 10.5, 0)));
    }
    return bitmap;
}
