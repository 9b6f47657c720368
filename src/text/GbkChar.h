#pragma once
#include <cstddef>
#include <string_view>

// The character boundaries of code page 936 text: the one rule that the converters and the text
// controls share. A lead byte (0x81-0xFE) and the byte after it are one character when the pair
// maps to a character, or when it does not and the second byte is not ASCII (an invalid pair,
// read as one U+FFFD). Every other byte is a character of its own: ASCII, 0x80 (the euro sign),
// 0xFF, a lead byte at the very end, and a lead byte before an ASCII byte that it does not form
// a character with (that byte is read again as the next character, never swallowed).

bool IsGbkLeadByte(unsigned char b);

// The character of a lead and a trail byte, or 0 when code page 936 has none.
char32_t GbkPairChar(unsigned char lead, unsigned char trail);

// The length in bytes (1 or 2) of the character starting at `pos`; 0 at or past the end.
std::size_t GbkCharLength(std::string_view text, std::size_t pos);

// The number of characters in `text`.
std::size_t GbkCharCount(std::string_view text);

// The length in bytes of the longest run of whole characters at the start of `text` that fits in
// `limit` bytes.
std::size_t GbkFittingLength(std::string_view text, std::size_t limit);

// The characters of a text, each a view of its one or two bytes:
// for (std::string_view c : GbkChars(text)) ...
class GbkChars {
public:
    explicit GbkChars(std::string_view text) : m_text(text) {}

    class Iterator {
    public:
        Iterator(std::string_view text, std::size_t pos) : m_text(text), m_pos(pos) {}
        std::string_view operator*() const { return m_text.substr(m_pos, GbkCharLength(m_text, m_pos)); }
        Iterator& operator++() {
            m_pos += GbkCharLength(m_text, m_pos);
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_pos == other.m_pos; }

    private:
        std::string_view m_text;
        std::size_t m_pos;
    };

    Iterator begin() const { return {m_text, 0}; }
    Iterator end() const { return {m_text, m_text.size()}; }

private:
    std::string_view m_text;
};
