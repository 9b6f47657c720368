/*
 * Measures GBK characters in a byte string and maps a lead and trail pair to its code point
 * through the table, with 0 for an unmapped pair.
 */
#include "text/GbkChar.h"

#include "text/GbkTables.h"

namespace {

bool IsGbkTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

}

bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

char32_t GbkPairChar(unsigned char lead, unsigned char trail) {
    return IsGbkLeadByte(lead) && IsGbkTrailByte(trail) ? gbk::kToUnicode[gbk::PairIndex(lead, trail)] : 0;
}

std::size_t GbkCharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (!IsGbkLeadByte(lead) || pos + 1 == text.size())
        return 1;
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    // An unmapped pair still spans two bytes when its trail is non-ASCII. With an ASCII trail the
    // lead stands alone.
    return GbkPairChar(lead, trail) != 0 || trail >= 0x80 ? 2 : 1;
}

std::size_t GbkFittingLength(std::string_view text, std::size_t limit) {
    std::size_t length = 0;
    // Stops before a character that would cross limit: "A" followed by one two-byte character,
    // with limit 2, gives 1.
    while (length < text.size() && length + GbkCharLength(text, length) <= limit)
        length += GbkCharLength(text, length);
    return length;
}

std::size_t GbkCharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i))
        ++count;
    return count;
}
