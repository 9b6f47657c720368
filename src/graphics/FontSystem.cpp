/*
 * Holds the process-wide FreeType library and caches font sets by name and pixel height, and faces
 * by file and face index, so sets resolving to the same file share one face. Sets open faces
 * through OpenFace, and each face is created once and kept until Reset.
 */
#include "graphics/FontSystem.h"

#include "graphics/FontFace.h"
#include "text/Exception.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

FT_Library NewLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        throw Exception("Cannot initialise FreeType");
    return library;
}

}

void TFontSystem::LibraryDeleter::operator()(FT_Library library) const { FT_Done_FreeType(library); }

TFontSystem::TFontSystem() : m_library(NewLibrary()) {}

TFontSystem& TFontSystem::Instance() {
    static TFontSystem system;
    return system;
}

TFontSet& TFontSystem::SetFor(const TFont& font) {
    // Style is not part of the key: bold and italic variants share a set and are told apart by the
    // glyph cache.
    const auto key = std::make_pair(font.Name(), font.Height());
    auto found = m_sets.find(key);
    if (found == m_sets.end()) {
        // Font names arrive as GBK and fontconfig is queried in UTF-8.
        auto set = std::make_unique<TFontSet>(m_config.Resolve(GbkToUtf8(font.Name()), font.Height()), font.Height(),
                                              [this](const TFontCandidate& c) { return OpenFace(c); });
        found = m_sets.emplace(key, std::move(set)).first;
    }
    return *found->second;
}

TFontFace* TFontSystem::OpenFace(const TFontCandidate& candidate) {
    const auto key = std::make_pair(candidate.File, candidate.Index);
    auto found = m_faces.find(key);
    if (found == m_faces.end()) {
        std::unique_ptr<TFontFace> face;
        try {
            // A face that throws is stored as null, so a broken file is tried once, and every set
            // then sees it as unopenable.
            face = std::make_unique<TFontFace>(m_library.get(), candidate.File, candidate.Index);
        } catch (const Exception&) {
            // An unreadable font file is skipped; the next candidate draws instead.
        }
        found = m_faces.emplace(key, std::move(face)).first;
    }
    return found->second.get();
}

void TFontSystem::Reset() {
    // Glyph keys and sets hold raw face pointers, so both are dropped before the faces are
    // destroyed.
    m_glyphs.Clear();
    m_sets.clear();
    m_faces.clear();
}
