/*
 * Measures and draws single lines of GBK text on a TCanvas. Measuring is left to the font. Drawing
 * converts the text to UTF-32 and hands it to FontEngine with the canvas's device clip, origin and
 * scale.
 */
#include "graphics/AcceleratorText.h"
#include "graphics/FontEngine.h"
#include "graphics/TCanvas.h"

int TCanvas::TextWidth(const AnsiString& text) const { return Font.TextWidth(text); }

int TCanvas::TextHeight(const AnsiString&) const { return Font.TextHeight(); }

int TCanvas::TextWidthAccel(const AnsiString& text) const { return Font.TextWidthAccel(text); }

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
    const std::u32string line = GbkToUtf32(text);
    const int width = FontEngine::TextWidth(Font, line);
    // A solid brush fills the line's box behind the text, text width by line height.
    if (Brush.Style == TBrushStyle::bsSolid)
        FillRect(Bounds(x, y, width, FontEngine::LineMetrics(Font).Height()));
    FontEngine::DrawText(m_target, DeviceClip(), x + m_origin.X, y + m_origin.Y, Font, line, Scale());
    // Leaves the pen at the end of the text, ready for a following TextOut.
    MoveTo(x + width, y);
}

void TCanvas::TextRect(const TRect& rect, const AnsiString& text, TTextAlign align, bool accelerators) {
    const TAcceleratedText line =
        accelerators ? StripAccelerators(GbkToUtf32(text)) : TAcceleratedText{GbkToUtf32(text), {}};
    const int width = FontEngine::TextWidth(Font, line.Text);
    const int height = FontEngine::LineMetrics(Font).Height();
    int x = rect.Left;
    // Centring text 40 wide in a rectangle 100 wide starts it 30 units in. Text wider than the
    // rectangle starts left of it and is cut by the clip below.
    if (align == TTextAlign::Center)
        x += (rect.Width() - width) / 2;
    else if (align == TTextAlign::Right)
        x = rect.Right - width;
    const int y = rect.Top + (rect.Height() - height) / 2;

    if (Brush.Style == TBrushStyle::bsSolid)
        FillRect(Bounds(x, y, width, height).Intersect(rect));
    const TRect clip = DeviceClip().Intersect(ToDevice(rect));
    const int unitX = x + m_origin.X;
    const int unitY = y + m_origin.Y;
    FontEngine::DrawText(m_target, clip, unitX, unitY, Font, line.Text, Scale());
    // Each accelerator gets an underline under its one character, from i to i + 1.
    for (std::size_t i : line.Underlined)
        FontEngine::DrawUnderline(m_target, clip, unitX, unitY, Font, line.Text, i, i + 1, Scale());
}
