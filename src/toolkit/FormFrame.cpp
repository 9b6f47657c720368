/*
 * Computes the geometry of the self-drawn window frame and paints it. Size, CaptionRect and
 * CloseBoxRect all derive from the border width and the style's caption height. Paint reuses the
 * same caption and close-box rectangles, so what is drawn matches the areas the input code
 * hit-tests. For bsNone every function returns an empty rectangle or draws nothing.
 */
#include "toolkit/FormFrame.h"

#include "graphics/TCanvas.h"
#include "toolkit/Bevel.h"

namespace FormFrame {

namespace {

constexpr int kBorder = 3;
constexpr int kToolCaption = 16;     // caption bar plus the line below it
constexpr int kSingleCaption = 19;
constexpr TColor kInactiveCaption = RGB(128, 128, 128);
constexpr TColor kGradientInactiveCaption = RGB(192, 192, 192);
constexpr TColor kInactiveCaptionText = RGB(212, 208, 200);

int CaptionHeight(TFormBorderStyle style) {
    return style == bsToolWindow ? kToolCaption : kSingleCaption;
}

TColor Blend(TColor a, TColor b, int num, int den) {
    // Moves each channel num/den of the way from a to b with integer division; a channel going
    // from 0 towards 200 at 1/4 gives 50.
    auto mix = [&](int x, int y) { return x + (y - x) * num / den; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void Line(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2) {
    canvas.Pen.Color = color;
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void PaintCloseBox(TCanvas& canvas, const TRect& box, bool down) {
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(box);
    DrawButtonEdge(canvas, box, down);
    // The cross: two pixels wide, centred, shifted by one while pressed.
    const int shift = down ? 1 : 0;
    // With the 14-pixel box of a bsSingle frame the cross is 8 rows tall, one short segment per
    // diagonal on each row.
    const int size = box.Height() - 6;
    const int x0 = box.Left + (box.Width() - size) / 2 + shift;
    const int y0 = box.Top + (box.Height() - size) / 2 + shift;
    canvas.Pen.Color = clBtnText;
    for (int i = 0; i < size; ++i) {
        canvas.MoveTo(x0 + i, y0 + i);
        canvas.LineTo(x0 + i + 2, y0 + i);
        canvas.MoveTo(x0 + size - 1 - i, y0 + i);
        canvas.LineTo(x0 + size + 1 - i, y0 + i);
    }
}

}

TRect Size(TFormBorderStyle style) {
    if (style == bsNone)
        return {};
    // For bsSingle this gives Left 3, Top 3 + 19 = 22, Right 3, Bottom 3; for bsToolWindow the top
    // is 3 + 16 = 19.
    return {kBorder, kBorder + CaptionHeight(style), kBorder, kBorder};
}

TRect CaptionRect(TFormBorderStyle style, int width) {
    if (style == bsNone)
        return {};
    // Bottom stops one row short of the caption height, and Paint draws the separating line on
    // that Bottom row; for bsSingle at width 200 this is {3, 3, 197, 21}.
    return {kBorder, kBorder, width - kBorder, kBorder + CaptionHeight(style) - 1};
}

TRect CloseBoxRect(TFormBorderStyle style, int width) {
    if (style == bsNone)
        return {};
    const TRect caption = CaptionRect(style, width);
    const int height = caption.Height() - 4;
    const int boxWidth = height + 2;
    const int top = caption.Top + (caption.Height() - height) / 2;
    // Traced for bsSingle at width 200: a caption 18 high gives a box 14 high and 16 wide, centred
    // at top 5 and ending 2 pixels inside the caption, so {179, 5, 195, 19}.
    return {caption.Right - 2 - boxWidth, top, caption.Right - 2, top + height};
}

void Paint(TCanvas& canvas, TFormBorderStyle style, TPoint size, const AnsiString& title, State state) {
    if (style == bsNone)
        return;
    const TRect outer{0, 0, size.X, size.Y};
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 1;
    TRect edge = outer;
    // The same `edge` rectangle is handed to each of the three calls in turn.
    Frame3D(canvas, edge, cl3DLight, cl3DDkShadow);
    Frame3D(canvas, edge, clBtnHighlight, clBtnShadow);
    Frame3D(canvas, edge, clBtnFace, clBtnFace);

    const TRect caption = CaptionRect(style, size.X);
    const TColor from = state.active ? clActiveCaption : kInactiveCaption;
    const TColor to = state.active ? clGradientActiveCaption : kGradientInactiveCaption;
    // The last column gets num equal to span and so the full `to` colour; the floor of 1 keeps a
    // caption one pixel wide or less from dividing by zero.
    const int span = std::max(caption.Width() - 1, 1);
    for (int x = caption.Left; x < caption.Right; ++x)
        Line(canvas, Blend(from, to, x - caption.Left, span), x, caption.Top, x, caption.Bottom);
    Line(canvas, clBtnFace, caption.Left, caption.Bottom, caption.Right, caption.Bottom);

    const TRect box = CloseBoxRect(style, size.X);
    canvas.Font.SetName(GBK("宋体"));
    canvas.Font.SetHeight(12);
    canvas.Font.SetStyle(unsigned(TFontStyle::fsBold));
    canvas.Font.SetColor(state.active ? clCaptionText : kInactiveCaptionText);
    canvas.Brush.Style = TBrushStyle::bsClear;
    // The title's rectangle ends 2 pixels before the close box, so a long caption is cut off there
    // instead of running under it.
    canvas.TextRect({caption.Left + 3, caption.Top, box.Left - 2, caption.Bottom}, title, TTextAlign::Left, false);
    PaintCloseBox(canvas, box, state.closeBoxDown);
}

}
