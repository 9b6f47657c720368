#pragma once
#include <cstddef>
#include <string_view>

// One character at a time, for conversions that write into buffers of their own (secrets).
// The string conversions of AnsiString.h are made of these steps.

// The character at `pos`, which moves past it. Invalid UTF-8 (overlongs, surrogates, a cut
// sequence) gives U+FFFD for each maximal invalid part.
char32_t NextUtf8Char(std::string_view utf8, std::size_t& pos);
// Invalid or truncated GBK gives U+FFFD, and an ASCII byte after a bad lead byte is read again.
char32_t NextGbkChar(std::string_view gbk, std::size_t& pos);
// A lone surrogate gives U+FFFD.
char32_t NextUtf16Char(std::u16string_view text, std::size_t& pos);

// The units of `c` written to `out`; each returns their count. A value that is not a Unicode
// scalar value is written as U+FFFD; a character GBK cannot hold is written as '?'.
std::size_t EncodeUtf8Char(char32_t c, char (&out)[4]);
std::size_t EncodeUtf16Char(char32_t c, char16_t (&out)[2]);
std::size_t EncodeGbkChar(char32_t c, char (&out)[2]);

// Converts `text` character by character: `next` reads a character, `encode` writes its units
// into a scratch buffer of N units, and `append(units, count)` takes them from there.
template <class TView, class TUnit, std::size_t N, class TAppend>
void ConvertChars(TView text, char32_t (*next)(TView, std::size_t&),
                  std::size_t (*encode)(char32_t, TUnit (&)[N]), TAppend append) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        TUnit units[N];
        append(units, encode(next(text, pos), units));
    }
}
