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

// Draws on a bitmap. Coordinates are logical: the origin offset is added and everything is clipped
// to the clip rectangle (device coordinates) and to the bitmap. Text is GBK.
class TCanvas {
public:
    explicit TCanvas(TBitmap& target);

    TPen Pen;
    TBrush Brush;
    TFont Font;
    unsigned CopyMode = SRCCOPY;

    TBitmap& Target() const { return m_target; }

    // Logical (0, 0) sits at device `origin`; drawing is clipped to `clip` (device coordinates).
    void SetOrigin(TPoint origin) { m_origin = origin; }
    TPoint Origin() const { return m_origin; }
    void SetClipRect(const TRect& clip);   // intersected with the bitmap
    TRect ClipRect() const { return m_clip; }
    void ResetClip();                       // the whole bitmap, origin (0, 0)
    // Narrows the clip to a rectangle in logical coordinates.
    void IntersectClip(const TRect& rect) { SetClipRect(m_clip.Intersect(rect.Offset(m_origin.X, m_origin.Y))); }

    void FillRect(const TRect& rect);                 // Brush; bsClear draws nothing
    void Rectangle(const TRect& rect);                // Pen outline, Brush interior
    void MoveTo(int x, int y);
    void LineTo(int x, int y);                        // end point not drawn
    TPoint PenPos() const { return m_penPos; }
    void Draw(int x, int y, const TGraphic& graphic); // honours graphic.Transparent()
    void StretchDraw(const TRect& rect, const TGraphic& graphic);   // nearest neighbour
    // The same with the transparency given here instead of the graphic's own.
    void Draw(int x, int y, const TGraphic& graphic, bool transparent);
    void StretchDraw(const TRect& rect, const TGraphic& graphic, bool transparent);
    // Block transfer from `source` (may be this canvas) with CopyMode; overlapping rectangles
    // are copied as if through a temporary.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);

    // Measured with Font (see TFont::TextWidth).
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
    TRect BitmapRect() const;
    // The clip rectangle within the bitmap as it is now (the bitmap may have been resized).
    TRect DeviceClip() const;
    void PlotDevice(int x, int y, const TRect& clip, TPixel pixel);
    void PlotPen(int x, int y, const TRect& clip);
    void FillDevice(const TRect& deviceRect, TColor color);
    // Copies `sourceArea` of `from` to the same-sized device rectangle `visible` (inside the clip).
    void CopyUnscaled(const TRect& visible, const TBitmap& from, const TRect& sourceArea);

    TBitmap& m_target;
    TPoint m_origin{};
    TRect m_clip{};
    TPoint m_penPos{};
    int m_dashPhase = 0;   // position in the dash pattern along the current path
};
