/*
 * Renders each glyph once per face, glyph index, pixel size and style, handing out references into
 * the map until it is cleared.
 */
#include "graphics/GlyphCache.h"

#include "graphics/FontFace.h"

#include <functional>

std::size_t TGlyphCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<const void*>()(key.Face);
    h = h * 31 + key.Glyph;
    h = h * 31 + std::size_t(key.PixelSize);
    // The two style flags take the two low bits, so the same glyph in four styles hashes apart.
    return h * 4 + (key.Bold ? 2 : 0) + (key.Italic ? 1 : 0);
}

const TGlyph& TGlyphCache::Get(TFontFace& face, unsigned glyph, int pixelSize, bool bold, bool italic) {
    const Key key{&face, glyph, pixelSize, bold, italic};
    auto found = m_glyphs.find(key);
    if (found == m_glyphs.end())
        found = m_glyphs.emplace(key, face.Render(glyph, pixelSize, bold, italic)).first;
    return found->second;
}

void TGlyphCache::Trim(std::size_t limit) {
    if (m_glyphs.size() > limit)
        m_glyphs.clear();
}
