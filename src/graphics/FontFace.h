#pragma once
#include "graphics/Glyph.h"

#include <memory>
#include <string>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
struct FT_StreamRec_;

// One FreeType face of a font file, rendering glyphs at any pixel size it supports. The file is
// read piece by piece as glyphs are needed, never mapped whole: the fonts for Chinese text are
// tens of megabytes, of which a dialog needs a few hundred kilobytes.
class TFontFace {
public:
    // Throws Exception when the file cannot be opened as a font.
    TFontFace(FT_Library library, const std::string& file, int index);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    unsigned GlyphIndex(char32_t c) const;
    // Whether the face carries a bitmap strike at this size; such text is drawn monochrome.
    bool HasStrike(int pixelSize) const;
    // The share of the line above the baseline, from the face's own ascent and descent.
    double AscentShare(int pixelSize);
    // Renders one glyph. Bold widens it (an outline before rendering, a bitmap after), italic
    // slants it by shifting rows. A glyph the face cannot render comes back empty.
    TGlyph Render(unsigned glyph, int pixelSize, bool bold, bool italic);

private:
    bool SelectSize(int pixelSize);

    FT_Library m_library;
    std::unique_ptr<FT_StreamRec_> m_stream;
    FT_Face m_face = nullptr;
    int m_pixelSize = 0;
};
