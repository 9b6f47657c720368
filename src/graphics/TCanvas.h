#pragma once
#include "graphics/Color.h"
#include "graphics/TFont.h"
#include "graphics/Types.h"
#include "text/AnsiString.h"

class TBitmap;
class TGraphic;

enum class TPenStyle { psSolid, psDash, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = TPenStyle::psSolid;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
};

constexpr unsigned SRCCOPY = 0x00CC0020;

enum class TTextAlign { Left, Center, Right };

// Draws on a bitmap in units of the bitmap's Scale() pixels: coordinates, origin and clip are in
// units, and each is mapped to pixels where pixels are written (DeviceScale). A one-unit line
// covers the pixels of its unit cells; text is drawn with the font at its scaled pixel height;
// pictures are scaled with a filter that keeps them clean (see StretchDraw). At scale 1 a unit is
// a pixel. Everything is clipped to the clip rectangle and to the bitmap. Text is GBK.
class TCanvas {
public:
    explicit TCanvas(TBitmap& target);

    TPen Pen;
    TBrush Brush;
    TFont Font;
    unsigned CopyMode = SRCCOPY;

    TBitmap& Target() const { return m_target; }
    // Pixels per unit: the target's scale.
    double Scale() const;

    // Drawing's (0, 0) sits at `origin` of the bitmap; drawing is clipped to `clip`, both in the
    // bitmap's units.
    void SetOrigin(TPoint origin) { m_origin = origin; }
    TPoint Origin() const { return m_origin; }
    void SetClipRect(const TRect& clip);   // intersected with the bitmap
    TRect ClipRect() const { return m_clip; }
    void ResetClip();                       // the whole bitmap, origin (0, 0)
    // Narrows the clip to a rectangle in drawing coordinates.
    void IntersectClip(const TRect& rect) { SetClipRect(m_clip.Intersect(rect.Offset(m_origin.X, m_origin.Y))); }

    void FillRect(const TRect& rect);                 // Brush; bsClear draws nothing
    void Rectangle(const TRect& rect);                // Pen outline, Brush interior
    void MoveTo(int x, int y);
    void LineTo(int x, int y);                        // end point not drawn
    TPoint PenPos() const { return m_penPos; }
    // At the graphic's own size, a pixel of it one unit; a bitmap of the canvas's own scale (a
    // layer, TBitmap::AtScale) is copied pixel for pixel. Honours graphic.Transparent().
    void Draw(int x, int y, const TGraphic& graphic);
    // Nearest neighbour at scale 1. At other scales each pixel is the area-weighted mean of the
    // source pixels it covers: an exact copy of every source pixel at whole scales, a one-pixel
    // blend along the seams at fractional ones; transparent pixels weigh nothing.
    void StretchDraw(const TRect& rect, const TGraphic& graphic);
    // The same with the transparency given here instead of the graphic's own.
    void Draw(int x, int y, const TGraphic& graphic, bool transparent);
    void StretchDraw(const TRect& rect, const TGraphic& graphic, bool transparent);
    // Block transfer from `source` (may be this canvas) with CopyMode; overlapping rectangles
    // are copied as if through a temporary.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

    // Measured with Font (see TFont::TextWidth), in units.
    int TextWidth(const AnsiString& text) const;
    int TextHeight(const AnsiString& text) const;
    // Brush bsSolid fills the text box first; the pen position ends at (x + TextWidth, y).
    void TextOut(int x, int y, const AnsiString& text);
    // One line, vertically centred in `rect`, clipped to it. With `accelerators`, "&" is not
    // drawn and underlines the next character, "&&" draws one "&". Brush bsSolid fills the text
    // box within `rect` first.
    void TextRect(const TRect& rect, const AnsiString& text, TTextAlign align, bool accelerators = true);
    // Width of `text` after accelerator processing.
    int TextWidthAccel(const AnsiString& text) const;

private:
    // The bitmap's pixels, and the units they cover (rounded up).
    TRect BitmapRect() const;
    TRect UnitRect() const;
    // The clip in pixels, within the bitmap as it is now (the bitmap may have been resized).
    TRect DeviceClip() const;
    // A rectangle in drawing coordinates, in pixels.
    TRect ToDevice(const TRect& rect) const;
    // One pen dot at (x, y) of the bitmap's units: a Pen.Width square of unit cells.
    void PlotPen(int x, int y);
    void FillDevice(const TRect& deviceRect, TColor color);
    // `source` stretched over the pixel rectangle: nearest neighbour at scale 1 or at its own
    // size, area-sampled otherwise.
    void DrawPixels(const TRect& deviceRect, const TBitmap& source, bool transparent);
    // Copies `sourceArea` of `from` to the same-sized device rectangle `visible` (inside the clip).
    void CopyUnscaled(const TRect& visible, const TBitmap& from, const TRect& sourceArea);

    TBitmap& m_target;
    TPoint m_origin{};
    TRect m_clip{};
    TPoint m_penPos{};
    int m_dashPhase = 0;   // position in the dash pattern along the current path
};
