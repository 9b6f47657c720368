#include "graphics/FontConfig.h"

#include "graphics/win32/GdiFont.h"
#include "text/Exception.h"

#include <algorithm>

// Windows has no fontconfig: GDI chooses the font for a face name in the Chinese character set,
// and FreeType reads that font's bytes through GetFontData (graphics/win32/GdiFontStream.cpp), so
// text is drawn by the same code as on Linux. A candidate's File is the face name GDI is asked
// for.

namespace {

// What every name falls back to, as the Linux configuration's chain ends in the Song faces.
const char* const kFallbacks[] = {"SimSun", "宋体", "NSimSun"};

}

// GDI hands over whole fonts without a character map of their own; the face's cmap decides.
bool TFontCandidate::HasChar(char32_t) const { return true; }

TFontConfig::TFontConfig() = default;

TFontConfig::~TFontConfig() = default;

std::vector<TFontCandidate> TFontConfig::Resolve(const std::string& family, int) const {
    std::vector<std::string> names{family};
    names.insert(names.end(), std::begin(kFallbacks), std::end(kFallbacks));
    std::vector<TFontCandidate> candidates;
    std::vector<std::pair<unsigned long, int>> seen;   // the same font under several names
    for (const std::string& name : names) {
        try {
            TGdiFont font(name);
            const auto identity = std::make_pair(font.Size(), font.FaceIndex());
            if (std::find(seen.begin(), seen.end(), identity) != seen.end())
                continue;
            seen.push_back(identity);
            candidates.push_back({name, identity.second, font.ChosenName(), nullptr});
        } catch (const Exception&) {
            // GDI has no TrueType font for this name; the next one may draw instead.
        }
    }
    return candidates;
}
