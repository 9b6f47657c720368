#pragma once
#include <string>
#include <string_view>

// A byte string in code page 936 (GBK). Lengths, wrapping limits and the password encoding
// count its bytes.
using AnsiString = std::string;

// Conversions at the edges. Invalid or truncated GBK decodes to U+FFFD and the byte after a bad
// lead byte is read again when it is ASCII, so a delimiter is never swallowed. 0x80 <-> U+20AC.
// Characters GBK cannot hold encode as '?'.
std::u32string GbkToUtf32(std::string_view gbk);
std::u16string GbkToUtf16(std::string_view gbk);
std::string GbkToUtf8(std::string_view gbk);
AnsiString Utf32ToGbk(std::u32string_view text);
AnsiString Utf16ToGbk(std::u16string_view text);
AnsiString Utf8ToGbk(std::string_view utf8);
// UTF-8 of characters; a value that is not a Unicode scalar value becomes U+FFFD.
std::string Utf32ToUtf8(std::u32string_view text);

// Whether code page 936 has a byte sequence for this character.
bool CanGbkHold(char32_t c);

// Removes bytes of code 32 or below at both ends.
AnsiString Trim(std::string_view text);
// The part of `text` that Trim keeps.
std::string_view TrimmedView(std::string_view text);
// Lower-cases the ASCII letters A to Z only; every other byte stays, GBK trail bytes included.
AnsiString LowerCaseAscii(std::string_view text);
// `text` between two `quote` characters with each `quote` inside doubled, as SQL writes text
// literals ('...') and identifiers ("..."). The quote is ASCII, never a GBK trail byte.
std::string QuotedText(std::string_view text, char quote);

// A GBK copy of a UTF-8 source literal, converted once per call site:
// GBK("密码修改") yields a const AnsiString&.
#define GBK(utf8literal)                                                   \
    ([]() -> const AnsiString& {                                           \
        static const AnsiString converted = Utf8ToGbk(utf8literal);        \
        return converted;                                                  \
    }())
