#include "graphics/FontEngine.h"

#include "graphics/DeviceScale.h"
#include "graphics/FontSystem.h"
#include "graphics/TBitmap.h"

#include <algorithm>
#include <vector>

namespace {

// Enough for every text of a few dialogs at a few sizes; beyond it the cache starts over.
constexpr std::size_t kGlyphCacheLimit = 4096;

std::vector<const TGlyph*> Shape(const TFont& font, std::u32string_view text) {
    TFontSystem& system = TFontSystem::Instance();
    system.Glyphs().Trim(kGlyphCacheLimit);
    TFontSet& set = system.SetFor(font);
    const bool bold = HasStyle(font.Style(), TFontStyle::fsBold);
    const bool italic = HasStyle(font.Style(), TFontStyle::fsItalic);
    std::vector<const TGlyph*> glyphs;
    glyphs.reserve(text.size());
    for (char32_t c : text) {
        const TFontSet::TCharGlyph found = set.Find(c);
        if (found.Face)
            glyphs.push_back(&system.Glyphs().Get(*found.Face, found.Glyph, font.Height(), bold, italic));
    }
    return glyphs;
}

int AdvanceOf(const std::vector<const TGlyph*>& glyphs, std::size_t from, std::size_t to) {
    int width = 0;
    for (std::size_t i = from; i < std::min(to, glyphs.size()); ++i)
        width += glyphs[i]->Advance;
    return width;
}

// Where each character's ink goes in pixels and which glyph draws it, for text at (x, y) in units.
struct TPlacedGlyph {
    const TGlyph* Image;
    int Left;   // pixel column of the image's first column
};

struct TScaledLine {
    std::vector<TPlacedGlyph> Glyphs;
    std::vector<int> Pens;   // the pen in units before each character, and after the last
    FontEngine::Metrics Metrics;   // of the scaled font, in pixels
    TFont Font;                    // the scaled font
};

TScaledLine Place(const TFont& font, std::u32string_view text, int x, double scale) {
    TScaledLine line{{}, {}, {}, FontEngine::ScaledFont(font, scale)};
    line.Pens.push_back(x);
    // The unit glyphs' places are taken before the scaled glyphs are shaped, which may start the
    // glyph cache over; at scale 1 they are the glyphs drawn.
    struct TInk {
        int Left, Right;
    };
    std::vector<TInk> inks;
    std::vector<const TGlyph*> units = Shape(font, text);
    for (const TGlyph* glyph : units) {
        const int pen = line.Pens.back();
        inks.push_back({DeviceScale::ToPixels(pen + glyph->Left, scale),
                        DeviceScale::ToPixels(pen + glyph->Left + glyph->Width, scale)});
        line.Pens.push_back(pen + glyph->Advance);
    }
    const std::vector<const TGlyph*> images = scale == 1.0 ? std::move(units) : Shape(line.Font, text);
    for (std::size_t i = 0; i < images.size() && i < inks.size(); ++i)
        line.Glyphs.push_back({images[i], inks[i].Left + (inks[i].Right - inks[i].Left - images[i]->Width) / 2});
    line.Metrics = FontEngine::LineMetrics(line.Font);
    return line;
}

TRect VisibleArea(const TBitmap& target, const TRect& clip) {
    return clip.Intersect({0, 0, target.Width(), target.Height()});
}

TPixel Blend(TPixel under, TPixel over, unsigned coverage) {
    TPixel result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = int((under >> shift) & 0xFF);
        const int s = int((over >> shift) & 0xFF);
        result |= TPixel(d + ((s - d) * int(coverage) + (s > d ? 127 : -127)) / 255) << shift;
    }
    return result;
}

void Blit(TBitmap& target, const TRect& area, int left, int top, const TGlyph& glyph, TPixel color) {
    const TRect box = Bounds(left, top, glyph.Width, glyph.Rows).Intersect(area);
    for (int y = box.Top; y < box.Bottom; ++y) {
        TPixel* row = target.ScanLine(y);
        const std::uint8_t* coverage = glyph.Coverage.data() + std::size_t(y - top) * glyph.Width;
        for (int x = box.Left; x < box.Right; ++x) {
            const std::uint8_t c = coverage[x - left];
            if (c == 255)
                row[x] = color;
            else if (c != 0)
                row[x] = Blend(row[x], color, c);
        }
    }
}

void FillBand(TBitmap& target, const TRect& area, const TRect& band, TPixel color) {
    const TRect box = band.Intersect(area);
    for (int y = box.Top; y < box.Bottom; ++y)
        std::fill(target.ScanLine(y) + box.Left, target.ScanLine(y) + box.Right, color);
}

// The last row of a glyph with any coverage, -1 for a blank glyph.
int LastInkedRow(const TGlyph& glyph) {
    for (int row = glyph.Rows - 1; row >= 0; --row) {
        const auto begin = glyph.Coverage.begin() + std::ptrdiff_t(row) * glyph.Width;
        if (std::any_of(begin, begin + glyph.Width, [](std::uint8_t c) { return c != 0; }))
            return row;
    }
    return -1;
}

int LineThickness(const TFont& font) { return std::max(1, (font.Height() + 8) / 16); }

// The underline sits in the descent, as low as its thickness allows.
TRect UnderlineBand(const TFont& font, const FontEngine::Metrics& metrics, int left, int right, int top) {
    const int thickness = LineThickness(font);
    const int offset = std::max(0, (metrics.Descent - thickness + 1) / 2);
    const int y = top + metrics.Ascent + offset;
    return {left, y, right, y + thickness};
}

TRect StrikeOutBand(const TFont& font, const FontEngine::Metrics& metrics, int left, int right, int top) {
    const int y = top + metrics.Ascent - (metrics.Ascent + 1) / 3;
    return {left, y, right, y + LineThickness(font)};
}

}

namespace FontEngine {

Metrics LineMetrics(const TFont& font) {
    TFontSet& set = TFontSystem::Instance().SetFor(font);
    return {set.Ascent(), set.Descent()};
}

int TextWidth(const TFont& font, std::u32string_view text) {
    const auto glyphs = Shape(font, text);
    return AdvanceOf(glyphs, 0, glyphs.size());
}

TFont ScaledFont(const TFont& font, double scale) {
    TFont scaled(font);
    if (scale != 1.0)
        scaled.SetHeight(DeviceScale::ToPixels(font.Height(), scale));
    return scaled;
}

void DrawText(TBitmap& target, const TRect& clip, int x, int y, const TFont& font, std::u32string_view text,
              double scale) {
    const TRect area = VisibleArea(target, clip);
    if (area.IsEmpty() || text.empty())
        return;
    const TScaledLine line = Place(font, text, x, scale);
    const TPixel color = ColorToPixel(font.Color());
    const int top = DeviceScale::ToPixels(y, scale);
    const int baseline = top + line.Metrics.Ascent;
    for (const TPlacedGlyph& placed : line.Glyphs)
        Blit(target, area, placed.Left, baseline - placed.Image->Top, *placed.Image, color);
    const int left = DeviceScale::ToPixels(x, scale), right = DeviceScale::ToPixels(line.Pens.back(), scale);
    if (HasStyle(font.Style(), TFontStyle::fsUnderline))
        FillBand(target, area, UnderlineBand(line.Font, line.Metrics, left, right, top), color);
    if (HasStyle(font.Style(), TFontStyle::fsStrikeOut))
        FillBand(target, area, StrikeOutBand(line.Font, line.Metrics, left, right, top), color);
}

void DrawUnderline(TBitmap& target, const TRect& clip, int x, int y, const TFont& font,
                   std::u32string_view text, std::size_t from, std::size_t to, double scale) {
    const TRect area = VisibleArea(target, clip);
    if (area.IsEmpty() || from >= to)
        return;
    const TScaledLine line = Place(font, text, x, scale);
    to = std::min(to, line.Glyphs.size());
    if (from >= to)
        return;
    const int top = DeviceScale::ToPixels(y, scale);
    const int left = DeviceScale::ToPixels(line.Pens[from], scale);
    const int right = DeviceScale::ToPixels(line.Pens[to], scale);
    TRect band = UnderlineBand(line.Font, line.Metrics, left, right, top);
    // The line keeps a blank row under the letters' lowest pixels, as the classic system's does,
    // so that "(Y)" never reads as one sign; where the clip leaves no room for that, it sits as
    // low as the clip allows.
    int lowestInk = band.Top - 1;
    for (std::size_t i = from; i < to; ++i) {
        const TGlyph& image = *line.Glyphs[i].Image;
        lowestInk = std::max(lowestInk, top + line.Metrics.Ascent - image.Top + LastInkedRow(image));
    }
    const int bandTop = std::min(std::max(band.Top, lowestInk + 2), std::max(band.Top, area.Bottom - band.Height()));
    band = band.Offset(0, bandTop - band.Top);
    FillBand(target, area, band, ColorToPixel(font.Color()));
}

std::string FamilyFor(const TFont& font, char32_t c) { return TFontSystem::Instance().SetFor(font).FamilyOf(c); }

void ResetCaches() { TFontSystem::Instance().Reset(); }

}
