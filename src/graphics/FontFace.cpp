/*
 * Renders one glyph of a FreeType face into an 8-bit coverage bitmap, synthesising bold and italic
 * when asked. Render selects the pixel size, loads the glyph (monochrome when the face has a
 * bitmap strike at that size), emboldens outlines before rendering and strike bitmaps after
 * converting them, then copies coverage, pen offsets and advance into a TGlyph. Strike glyphs get
 * half-width spacing applied, and italics are slanted last so the slant covers the bold stroke.
 * The face keeps its last selected size, so consecutive calls at one size skip resizing.
 */
#include "graphics/FontFace.h"

#include "graphics/FontStream.h"
#include "graphics/HalfWidthSpacing.h"
#include "text/Exception.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace {

// Bold adds a pixel of stroke per 16 pixels of height, rounded, at least one, as classic bold text
// does; a font scaled to twice its height thus gets twice the stroke.
int BoldStrength(int pixelSize) { return std::max(1, (pixelSize + 8) / 16); }

// The slant of synthesised italics: one column per five rows.
constexpr double kItalicSlant = 0.2;

// Owns an FT_Bitmap for one conversion and frees it with the library that allocated it, on every
// early return of Render.
class TBitmapHolder {
public:
    explicit TBitmapHolder(FT_Library library) : m_library(library) { FT_Bitmap_Init(&m_bitmap); }
    ~TBitmapHolder() { FT_Bitmap_Done(m_library, &m_bitmap); }
    TBitmapHolder(const TBitmapHolder&) = delete;
    TBitmapHolder& operator=(const TBitmapHolder&) = delete;
    FT_Bitmap* Get() { return &m_bitmap; }

private:
    FT_Library m_library;
    FT_Bitmap m_bitmap;
};

// Coverage 0..255 from an 8-bit bitmap with `num_grays` levels (two for a monochrome source).
void CopyCoverage(const FT_Bitmap& gray, TGlyph& glyph) {
    glyph.Width = int(gray.width);
    glyph.Rows = int(gray.rows);
    glyph.Coverage.resize(std::size_t(glyph.Width) * glyph.Rows);
    // Scales levels to 0..255: a monochrome source converts to two levels, so 1 maps to 255; a
    // 256-level source maps unchanged.
    const int maxLevel = std::max(1, int(gray.num_grays) - 1);
    for (int y = 0; y < glyph.Rows; ++y) {
        const unsigned char* row = gray.buffer + std::ptrdiff_t(y) * gray.pitch;
        for (int x = 0; x < glyph.Width; ++x)
            glyph.Coverage[std::size_t(y) * glyph.Width + x] =
                std::uint8_t(std::min(255, row[x] * 255 / maxLevel));
    }
}

// Shifts each row right in proportion to its height above the baseline.
void Slant(TGlyph& glyph) {
    if (glyph.Rows == 0)
        return;
    // Rows are counted from the bitmap top, so row 0 sits Top-1 rows above the baseline; e.g. Top
    // 10 gives shift floor(9*0.2+0.5)=2, and the row at 11 gives floor(-0.4+0.5)=0.
    auto shiftOf = [&](int row) { return int(std::floor((glyph.Top - 1 - row) * kItalicSlant + 0.5)); };
    // The shift falls steadily with the row, so the first and last rows bound it.
    const int lowest = std::min(shiftOf(0), shiftOf(glyph.Rows - 1));
    const int highest = std::max(shiftOf(0), shiftOf(glyph.Rows - 1));
    // Widened by the spread of shifts; with the example above, two columns.
    const int width = glyph.Width + highest - lowest;
    std::vector<std::uint8_t> slanted(std::size_t(width) * glyph.Rows, 0);
    for (int y = 0; y < glyph.Rows; ++y) {
        const int offset = shiftOf(y) - lowest;
        std::copy_n(glyph.Coverage.begin() + std::ptrdiff_t(y) * glyph.Width, glyph.Width,
                    slanted.begin() + std::ptrdiff_t(y) * width + offset);
    }
    glyph.Coverage = std::move(slanted);
    glyph.Width = width;
    // Rows below the baseline shift left, so the bitmap start moves by the most negative shift to
    // keep the ink in place.
    glyph.Left += lowest;
}

}

TFontFace::TFontFace(FT_Library library, const std::string& file, int index)
    : m_library(library), m_stream(std::make_unique<FT_StreamRec>()) {
    // Throws before any face exists; once FT_Open_Face is called, closing the stream is FreeType's
    // job.
    OpenFontStream(file, *m_stream);
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = m_stream.get();
    // FreeType closes the stream itself, even when the face cannot be opened.
    if (FT_Open_Face(library, &args, index, &m_face) != 0)
        throw Exception("Cannot open font \"" + file + "\"");
}

TFontFace::~TFontFace() { FT_Done_Face(m_face); }

unsigned TFontFace::GlyphIndex(char32_t c) const { return FT_Get_Char_Index(m_face, c); }

bool TFontFace::HasStrike(int pixelSize) const {
    for (int i = 0; i < m_face->num_fixed_sizes; ++i)
        if ((m_face->available_sizes[i].y_ppem + 32) / 64 == pixelSize)
            return true;
    return false;
}

double TFontFace::AscentShare(int pixelSize) {
    double ascent = m_face->ascender;
    double descent = -m_face->descender;
    // Scalable faces keep the design-unit ascent and descent; only a bitmap face needs a selected
    // size for its metrics.
    if (!FT_IS_SCALABLE(m_face) && SelectSize(pixelSize)) {
        ascent = double(m_face->size->metrics.ascender);
        descent = -double(m_face->size->metrics.descender);
    }
    // Falls back to 0.8 when the face reports no usable ascent or a negative descent.
    return ascent > 0 && descent >= 0 ? ascent / (ascent + descent) : 0.8;
}

bool TFontFace::SelectSize(int pixelSize) {
    // Skips FreeType when the face is already at this size, which consecutive renders at one size
    // rely on.
    if (m_pixelSize == pixelSize)
        return true;
    if (FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(pixelSize)) != 0)
        return false;
    m_pixelSize = pixelSize;
    return true;
}

TGlyph TFontFace::Render(unsigned glyphIndex, int pixelSize, bool bold, bool italic) {
    TGlyph glyph;
    if (!SelectSize(pixelSize))
        return glyph;
    // A strike at this size means text there is monochrome, so even outline glyphs render to two
    // levels.
    const bool mono = HasStrike(pixelSize);
    if (FT_Load_Glyph(m_face, glyphIndex, mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL) != 0)
        return glyph;
    FT_GlyphSlot slot = m_face->glyph;
    const int strength = bold ? BoldStrength(pixelSize) : 0;
    // Recorded before rendering, since FT_Render_Glyph turns an outline slot into a bitmap slot
    // too.
    const bool fromStrike = slot->format == FT_GLYPH_FORMAT_BITMAP;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (bold)
            FT_Outline_EmboldenXY(&slot->outline, strength * 64, 0);
        if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
            return glyph;
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        return glyph;

    TBitmapHolder gray(m_library);
    if (FT_Bitmap_Convert(m_library, &slot->bitmap, gray.Get(), 1) != 0)
        return glyph;
    // A glyph from a bitmap strike is widened here; a monochrome one keeps its two levels.
    if (bold && fromStrike && gray.Get()->rows > 0 &&
        FT_Bitmap_Embolden(m_library, gray.Get(), strength * 64, 0) != 0)
        return glyph;
    CopyCoverage(*gray.Get(), glyph);
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    // The 26.6 advance rounded to pixels, e.g. 832 becomes 13; the unbolded width is what
    // half-width spacing works from.
    const int cellAdvance = int((slot->advance.x + 32) >> 6);
    glyph.Advance = cellAdvance + strength;
    if (fromStrike)
        SpaceHalfWidthGlyph(glyph, cellAdvance, pixelSize);
    if (italic)
        Slant(glyph);
    return glyph;
}
