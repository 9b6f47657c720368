/*
 * Resolves each character to the first candidate face that has it, opening faces lazily and
 * caching every choice per character. The constructor opens candidates in order until one
 * succeeds, to split the pixel height into ascent and descent; Find and FamilyOf share one cached
 * choice per character.
 */
#include "graphics/FontSet.h"

#include "graphics/FontFace.h"

#include <algorithm>
#include <cmath>

namespace {

// Marks a choice with no candidate, when no face could be opened.
constexpr std::size_t kNone = std::size_t(-1);
constexpr double kDefaultAscentShare = 0.8;

}

TFontSet::TFontSet(std::vector<TFontCandidate> candidates, int pixelSize, TFaceOpener opener)
    : m_candidates(std::move(candidates)),
      m_faces(m_candidates.size(), nullptr),
      m_opened(m_candidates.size(), false),
      m_pixelSize(pixelSize),
      m_opener(std::move(opener)) {
    // The line box is exactly the pixel height. Its baseline splits it as the first face splits
    // ascent and descent, rounded towards the ascent: the bitmap strikes reach that high.
    double share = kDefaultAscentShare;
    // Uses the first candidate that opens; candidates that fail are skipped without changing the
    // share.
    for (std::size_t i = 0; i < m_candidates.size(); ++i) {
        if (TFontFace* face = FaceAt(i)) {
            share = face->AscentShare(pixelSize);
            break;
        }
    }
    // E.g. 16 pixels at 0.8 gives ceil(12.8)=13; the tiny epsilon keeps an exact product such as
    // 12.0000000001 at 12, and the clamp leaves at least one row of ascent.
    m_ascent = std::clamp(int(std::ceil(pixelSize * share - 1e-9)), 1, pixelSize);
}

TFontFace* TFontSet::FaceAt(std::size_t i) {
    // Tracked apart from the pointer so a face that failed to open, stored as null, is not asked
    // for again.
    if (!m_opened[i]) {
        m_opened[i] = true;
        m_faces[i] = m_opener(m_candidates[i]);
    }
    return m_faces[i];
}

const TFontSet::TChoice& TFontSet::Choose(char32_t c) {
    auto found = m_chars.find(c);
    // References into the map stay valid through later inserts, since unordered_map rehashing
    // keeps elements in place.
    if (found != m_chars.end())
        return found->second;

    std::size_t chosen = kNone;
    TCharGlyph glyph;
    // First pass: the candidate must claim the character and its face must map it to a real glyph
    // (index 0 is the missing glyph).
    for (std::size_t i = 0; i < m_candidates.size() && chosen == kNone; ++i) {
        if (!m_candidates[i].HasChar(c))
            continue;
        if (TFontFace* face = FaceAt(i); face && face->GlyphIndex(c) != 0) {
            chosen = i;
            glyph = {face, face->GlyphIndex(c)};
        }
    }
    // Second pass: no face has the character, so the first openable face draws glyph 0, its
    // missing-glyph box.
    for (std::size_t i = 0; i < m_candidates.size() && chosen == kNone; ++i) {
        if (TFontFace* face = FaceAt(i)) {
            chosen = i;
            glyph = {face, 0};
        }
    }
    // Misses are cached too, so a character is resolved once per set.
    return m_chars.emplace(c, TChoice{chosen, glyph}).first->second;
}

TFontSet::TCharGlyph TFontSet::Find(char32_t c) { return Choose(c).Glyph; }

std::string TFontSet::FamilyOf(char32_t c) {
    const std::size_t i = Choose(c).Candidate;
    return i == kNone ? std::string() : m_candidates[i].Family;
}
