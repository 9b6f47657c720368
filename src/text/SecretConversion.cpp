/*
 * Converts secret texts between GBK, UTF-8 and UTF-16, and filters typed or pasted UTF-8 into GBK,
 * one character at a time. Each encoded character goes from a small stack buffer straight into a
 * SecretText or SecretUtf16, and that buffer is wiped after the append. Convert drives
 * ConvertChars with a decoder and an encoder. GbkOf decodes UTF-8 itself so that it can drop
 * characters.
 */
#include "text/SecretConversion.h"

#include "text/CharCodec.h"
#include "text/AnsiString.h"

namespace {

template <class TOut, class TIn, class TUnit, std::size_t N>
TOut Convert(const TIn& text, char32_t (*next)(typename TIn::TView, std::size_t&),
             std::size_t (*encode)(char32_t, TUnit (&)[N])) {
    TOut out;
    // The input size is only a starting capacity; Append grows the buffer when the output is
    // longer.
    out.Reserve(text.Size());
    ConvertChars(text.View(), next, encode, [&](TUnit* units, std::size_t count) {
        out.Append(typename TOut::TView(units, count));
        // The encoder's buffer is cleared after every character, so no unit outlives the append.
        WipeUnits(units, N);
    });
    return out;
}

// The characters of `utf8` that `keep` accepts and code page 936 can hold, a character at a time.
template <class TKeep>
SecretText GbkOf(std::string_view utf8, TKeep keep) {
    SecretText result;
    result.Reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = NextUtf8Char(utf8, pos);
        // A dropped character adds nothing; pos has already moved past it.
        if (!keep(c) || !CanGbkHold(c))
            continue;
        char bytes[2];
        result.Append(std::string_view(bytes, EncodeGbkChar(c, bytes)));
        WipeUnits(bytes, 2);
    }
    return result;
}

}

SecretText Trim(const SecretText& text) {
    return SecretText(TrimmedView(text.View()));
}

SecretText GbkToUtf8(const SecretText& gbk) {
    return Convert<SecretText>(gbk, NextGbkChar, EncodeUtf8Char);
}

SecretUtf16 GbkToUtf16(const SecretText& gbk) {
    return Convert<SecretUtf16>(gbk, NextGbkChar, EncodeUtf16Char);
}

SecretText Utf8ToGbk(const SecretText& utf8) {
    return Convert<SecretText>(utf8, NextUtf8Char, EncodeGbkChar);
}

SecretText Utf16ToGbk(const SecretUtf16& text) {
    return Convert<SecretText>(text, NextUtf16Char, EncodeGbkChar);
}

SecretText HoldableGbk(std::string_view utf8) {
    return GbkOf(utf8, [](char32_t) { return true; });
}

SecretText PastableGbk(std::string_view utf8) {
    // Without a line break, find_first_of gives npos and substr keeps the whole text; "ab\tc\r\nd"
    // becomes "abc", the tab dropped as a control character.
    const std::string_view line = utf8.substr(0, utf8.find_first_of("\r\n"));
    return GbkOf(line, [](char32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F); });
}
