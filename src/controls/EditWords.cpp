/*
 * Finds word boundaries in GBK text by splitting it into characters, each with its byte offset and
 * a kind: blank, word, Chinese or symbol. Each query rebuilds that list from the whole text, maps
 * the byte position to a character index, then walks runs of one kind forward or back. Every
 * result is a byte offset of a character start or the end of the text.
 */
#include "controls/EditWords.h"

#include "text/GbkChar.h"

#include <vector>

namespace {

enum class Kind { Blank, Word, Chinese, Symbol };

Kind KindOf(std::string_view c) {
    const auto lead = static_cast<unsigned char>(c[0]);
    if (c.size() == 2)
        // Rows A1-A9 of GB2312 hold symbols and full-width punctuation; their full-width space
        // is a blank.
        return lead == 0xA1 && static_cast<unsigned char>(c[1]) == 0xA1 ? Kind::Blank
               : lead >= 0xA1 && lead <= 0xA9                          ? Kind::Symbol
                                                                      : Kind::Chinese;
    // Control bytes and the ASCII space are blanks.
    if (lead <= 0x20)
        return Kind::Blank;
    if ((lead >= '0' && lead <= '9') || (lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z') || lead == '_')
        return Kind::Word;
    // Any other single byte, including those above 0x7F, is a symbol.
    return Kind::Symbol;
}

struct Char {
    std::size_t start;
    Kind kind;
};

std::vector<Char> CharsOf(std::string_view gbk) {
    std::vector<Char> chars;
    for (std::size_t pos = 0; pos < gbk.size(); pos += GbkCharLength(gbk, pos))
        chars.push_back({pos, KindOf(gbk.substr(pos, GbkCharLength(gbk, pos)))});
    return chars;
}

// The index of the first character starting at or after byte `pos`; chars.size() at the end.
std::size_t IndexOf(const std::vector<Char>& chars, std::size_t pos) {
    // A position inside a two-byte character maps to the character after it: starts 0, 2 and 3
    // with pos 1 give index 1.
    std::size_t i = 0;
    while (i < chars.size() && chars[i].start < pos)
        ++i;
    return i;
}

}

std::size_t NextWordStart(std::string_view gbk, std::size_t pos) {
    const std::vector<Char> chars = CharsOf(gbk);
    std::size_t i = IndexOf(chars, pos);
    if (i >= chars.size())
        return gbk.size();
    const Kind kind = chars[i].kind;
    // From a blank only the blanks are skipped: in "ab  cd", pos 0 skips "ab" and then the blanks,
    // giving 4, and pos 2 gives 4 as well.
    if (kind != Kind::Blank)
        while (i < chars.size() && chars[i].kind == kind)
            ++i;
    while (i < chars.size() && chars[i].kind == Kind::Blank)
        ++i;
    return i < chars.size() ? chars[i].start : gbk.size();
}

std::size_t PreviousWordStart(std::string_view gbk, std::size_t pos) {
    const std::vector<Char> chars = CharsOf(gbk);
    std::size_t i = IndexOf(chars, pos);
    while (i > 0 && chars[i - 1].kind == Kind::Blank)
        --i;
    if (i == 0)
        return 0;
    const Kind kind = chars[i - 1].kind;
    while (i > 0 && chars[i - 1].kind == kind)
        --i;
    // In "ab  cd", pos 4 steps back over both blanks and then over "ab", giving 0.
    return chars[i].start;
}

WordSpan WordAt(std::string_view gbk, std::size_t pos) {
    const std::vector<Char> chars = CharsOf(gbk);
    if (chars.empty())
        return {0, 0};
    std::size_t i = IndexOf(chars, pos);
    // A position at or past the end takes the run of the last character.
    if (i >= chars.size())
        i = chars.size() - 1;
    const Kind kind = chars[i].kind;
    std::size_t first = i, last = i;
    while (first > 0 && chars[first - 1].kind == kind)
        --first;
    while (last + 1 < chars.size() && chars[last + 1].kind == kind)
        ++last;
    return {chars[first].start, last + 1 < chars.size() ? chars[last + 1].start : gbk.size()};
}
