#pragma once
#include "graphics/Color.h"
#include "graphics/TFont.h"
#include "graphics/Types.h"

#include <string>
#include <string_view>

class TBitmap;

// Text through FreeType and fontconfig. "宋体" and "SimSun" resolve to AR PL UMing CN, then
// WenQuanYi Bitmap Song, then a full-coverage fallback, per character. Measurement and drawing use
// the same glyphs.
namespace FontEngine {

struct Metrics {
    int Ascent = 0;    // pixels above the baseline
    int Descent = 0;   // pixels below the baseline
    int Height() const { return Ascent + Descent; }
};

Metrics LineMetrics(const TFont& font);
// Advance width of the text in pixels.
int TextWidth(const TFont& font, std::u32string_view text);
// Draws the text with its top-left corner (top of the line box) at (x, y), clipped to `clip`
// (pixels), in font.Color(); underline and strike-out as the style asks. Positions are in units
// of `scale` pixels: the text is laid out as `font` lays it out in units, and each character is
// drawn with the font at its scaled height, its ink centred where the unit glyph's ink lies,
// scaled; so a text is as wide, and spaced, at every scale. At scale 1 units are pixels.
void DrawText(TBitmap& target, const TRect& clip, int x, int y, const TFont& font, std::u32string_view text,
              double scale = 1.0);
// Draws an underline under the character range [from, to) of `text` drawn at (x, y).
void DrawUnderline(TBitmap& target, const TRect& clip, int x, int y, const TFont& font,
                   std::u32string_view text, std::size_t from, std::size_t to, double scale = 1.0);
// The font at the pixel height it is drawn with at `scale`.
TFont ScaledFont(const TFont& font, double scale);

// The family (UTF-8) of the face that draws `c` in this font, after per-character fallback.
std::string FamilyFor(const TFont& font, char32_t c);
// Forgets resolved fonts, opened faces and rendered glyphs (the next text starts cold).
void ResetCaches();

}
