/*
 * Byte-level helpers for GBK text: trimming, ASCII lowercasing that steps over double-byte
 * characters, and quoting.
 */
#include "text/AnsiString.h"
#include "text/GbkChar.h"

AnsiString Trim(std::string_view text) {
    return AnsiString(TrimmedView(text));
}

std::string_view TrimmedView(std::string_view text) {
    // Any byte from 0 to 32 counts, control bytes included; "\t ab \n" gives "ab", and an
    // all-blank text gives an empty view.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

AnsiString LowerCaseAscii(std::string_view text) {
    AnsiString out(text);
    // Only single-byte characters: the trail byte of a GBK character may look like a letter.
    for (std::size_t i = 0; i < out.size(); i += GbkCharLength(out, i)) {
        if (out[i] >= 'A' && out[i] <= 'Z')
            out[i] = char(out[i] - 'A' + 'a');
    }
    return out;
}

std::string QuotedText(std::string_view text, char quote) {
    std::string quoted(1, quote);
    quoted.reserve(text.size() + 2);
    // Each quote byte is doubled: with quote ' the text it's becomes 'it''s'.
    for (char c : text) {
        quoted += c;
        if (c == quote)
            quoted += quote;
    }
    return quoted += quote;
}
