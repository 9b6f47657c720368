#pragma once
#include "graphics/FontConfig.h"
#include "graphics/FontSet.h"
#include "graphics/GlyphCache.h"
#include "graphics/TFont.h"

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

typedef struct FT_LibraryRec_* FT_Library;
class TFontFace;

// The process's fonts: the FreeType library, our fontconfig configuration, the opened faces, the
// resolved font sets and the glyph cache. Created on first use; the plug-in draws on one thread.
class TFontSystem {
public:
    static TFontSystem& Instance();   // throws Exception when FreeType or fontconfig fail

    TFontSet& SetFor(const TFont& font);
    TGlyphCache& Glyphs() { return m_glyphs; }
    // Forgets every resolved set, opened face and rendered glyph; the configuration stays.
    void Reset();

private:
    TFontSystem();
    TFontFace* OpenFace(const TFontCandidate& candidate);

    struct LibraryDeleter {
        void operator()(FT_Library library) const;
    };
    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter> m_library;
    TFontConfig m_config;
    std::map<std::pair<std::string, int>, std::unique_ptr<TFontFace>> m_faces;
    std::map<std::pair<AnsiString, int>, std::unique_ptr<TFontSet>> m_sets;
    TGlyphCache m_glyphs;
};
