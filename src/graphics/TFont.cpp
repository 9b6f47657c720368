/*
 * Keeps a font description whose setters normalise the value and fire OnChange only when a stored
 * attribute really changes. Width and height measurements convert the GBK text to UTF-32 and ask
 * FontEngine, so they follow whatever the current attributes are. Copying goes through the copy
 * constructor or through Assign; neither carries OnChange across, so a handler stays with the font
 * it was set on.
 */
#include "graphics/TFont.h"

#include "graphics/AcceleratorText.h"
#include "graphics/FontEngine.h"

#include <cstdlib>

namespace {

constexpr int kDefaultHeight = 12;
constexpr int kMaxHeight = 1000;

// Half away from zero, as the classic integer scaling does.
int ScaleRounded(int value, int numerator, int denominator) {
    // The product is formed in 64 bits so that a large height times 96 cannot overflow before the
    // division.
    const long long scaled = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / denominator : (scaled - half) / denominator);
}

// Stored designs write character heights negative; both signs mean the same pixel height.
int NormalizedHeight(int pixels) {
    // For example, -16 and 16 both give 16, 0 gives 12, and 5000 gives 1000.
    const int magnitude = std::abs(pixels);
    if (magnitude == 0)
        return kDefaultHeight;
    return magnitude > kMaxHeight ? kMaxHeight : magnitude;
}

}

TFont::TFont() : m_name(GBK("宋体")) {}

// OnChange is left empty in the copy, so changes to the copy never call the original's handler.
TFont::TFont(const TFont& other)
    : m_name(other.m_name),
      m_height(other.m_height),
      m_style(other.m_style),
      m_color(other.m_color),
      m_charset(other.m_charset) {}

void TFont::SetName(const AnsiString& name) {
    if (m_name == name)
        return;
    m_name = name;
    Changed();
}

void TFont::SetHeight(int pixels) {
    const int height = NormalizedHeight(pixels);
    if (m_height == height)
        return;
    m_height = height;
    Changed();
}

// Height 14 gives 14 * 72 = 1008, plus 48 is 1056, and 1056 / 96 is 11. The round trip is not
// exact: SetSize(11) gives (1056 + 36) / 72 = 15.
int TFont::Size() const { return ScaleRounded(m_height, 72, 96); }

// The sign is dropped before scaling, so negative point sizes behave like positive ones and then
// go through SetHeight's limits.
void TFont::SetSize(int points) { SetHeight(ScaleRounded(std::abs(points), 96, 72)); }

void TFont::SetStyle(TFontStyles style) {
    if (m_style == style)
        return;
    m_style = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (m_color == color)
        return;
    m_color = color;
    Changed();
}

void TFont::SetCharset(int charset) {
    if (m_charset == charset)
        return;
    m_charset = charset;
    Changed();
}

int TFont::TextWidth(const AnsiString& text) const { return FontEngine::TextWidth(*this, GbkToUtf32(text)); }

int TFont::TextWidthAccel(const AnsiString& text) const {
    return FontEngine::TextWidth(*this, StripAccelerators(GbkToUtf32(text)).Text);
}

int TFont::TextHeight() const { return FontEngine::LineMetrics(*this).Height(); }

void TFont::Assign(const TFont& other) {
    // An identical font returns here without firing OnChange, so reassigning the same attributes
    // triggers no redraw.
    if (this == &other || SameAs(other))
        return;
    m_name = other.m_name;
    m_height = other.m_height;
    m_style = other.m_style;
    m_color = other.m_color;
    m_charset = other.m_charset;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return m_name == other.m_name && m_height == other.m_height && m_style == other.m_style &&
           m_color == other.m_color && m_charset == other.m_charset;
}

void TFont::Changed() {
    if (OnChange)
        OnChange(*this);
}
