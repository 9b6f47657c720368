#include "text/GbkChar.h"

bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

bool IsGbkTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

std::size_t GbkCharLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    const bool pair = pos + 1 < text.size() && IsGbkLeadByte(static_cast<unsigned char>(text[pos])) &&
                      IsGbkTrailByte(static_cast<unsigned char>(text[pos + 1]));
    return pair ? 2 : 1;
}

std::size_t GbkFittingLength(std::string_view text, std::size_t limit) {
    std::size_t length = 0;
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
