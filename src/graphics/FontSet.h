#pragma once
#include "graphics/FontConfig.h"

#include <functional>
#include <unordered_map>
#include <vector>

class TFontFace;

// The faces that draw one face name at one pixel size, and for every character the first of them
// that has it (per-character fallback).
class TFontSet {
public:
    struct TCharGlyph {
        TFontFace* Face = nullptr;   // null only when no font at all could be opened
        unsigned Glyph = 0;
    };
    using TFaceOpener = std::function<TFontFace*(const TFontCandidate&)>;

    TFontSet(std::vector<TFontCandidate> candidates, int pixelSize, TFaceOpener opener);

    // The face and glyph that draw `c`; a character no font has is drawn as the first face's
    // missing-glyph box.
    TCharGlyph Find(char32_t c);
    // The family that draws `c` (UTF-8), empty when no font could be opened.
    std::string FamilyOf(char32_t c);
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_pixelSize - m_ascent; }

private:
    struct TChoice {
        std::size_t Candidate;   // index into m_candidates; none when no font could be opened
        TCharGlyph Glyph;
    };
    TFontFace* FaceAt(std::size_t i);
    const TChoice& Choose(char32_t c);

    std::vector<TFontCandidate> m_candidates;
    std::vector<TFontFace*> m_faces;   // opened on first use; null when opening failed
    std::vector<bool> m_opened;
    int m_pixelSize;
    int m_ascent = 0;
    TFaceOpener m_opener;
    std::unordered_map<char32_t, TChoice> m_chars;
};
