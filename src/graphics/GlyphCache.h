#pragma once
#include "graphics/Glyph.h"

#include <cstddef>
#include <unordered_map>

class TFontFace;

// Rendered glyphs keyed by (face, pixel size, bold, italic, glyph index). References stay valid
// until the next Trim or Clear.
class TGlyphCache {
public:
    const TGlyph& Get(TFontFace& face, unsigned glyph, int pixelSize, bool bold, bool italic);
    // Drops every glyph once more than `limit` are held, so memory stays bounded.
    void Trim(std::size_t limit);
    void Clear() { m_glyphs.clear(); }

private:
    struct Key {
        const TFontFace* Face;
        unsigned Glyph;
        int PixelSize;
        bool Bold;
        bool Italic;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, TGlyph, KeyHash> m_glyphs;
};
