/*
 * Converts between GBK, UTF-8, UTF-16 and UTF-32 by pairing a per-character reader with a
 * per-character writer in ConvertChars. Readers turn each malformed part into U+FFFD and move past
 * it. Writers encode the character again, GBK through a table indexed by code point. Only the euro
 * sign uses byte 0x80, in both directions.
 */
#include "text/AnsiString.h"
#include "text/CharCodec.h"
#include "text/GbkChar.h"
#include "text/GbkTables.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kEuro = U'\u20AC';
constexpr unsigned char kEuroByte = 0x80;

// The GBK bytes (lead << 8 | trail) of a character, or 0 when there are none.
std::uint16_t EncodeChar(char32_t c) { return c < 0x10000 ? gbk::kFromUnicode[c] : 0; }

bool IsScalarValue(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

// Converts `text` character by character with the steps of CharCodec.h.
template <class TOut, class TIn, class TUnit, std::size_t N>
TOut Convert(TIn text, char32_t (*next)(TIn, std::size_t&), std::size_t (*encode)(char32_t, TUnit (&)[N])) {
    TOut out;
    // One output unit per input unit is only an estimate, and append grows the string past it.
    out.reserve(text.size());
    ConvertChars(text, next, encode, [&](const TUnit* units, std::size_t count) { out.append(units, count); });
    return out;
}

char32_t NextUtf32Char(std::u32string_view text, std::size_t& pos) { return text[pos++]; }

std::size_t EncodeUtf32Char(char32_t c, char32_t (&out)[1]) {
    out[0] = c;
    return 1;
}

}

char32_t NextUtf8Char(std::string_view utf8, std::size_t& pos) {
    const unsigned char b = utf8[pos];
    // Continuation bytes 80-BF, C0, C1 and F5-FF cannot lead, so each gives one U+FFFD on its own.
    const int extra = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
    if (extra < 0) {
        ++pos;
        return kReplacement;
    }
    // Keeps the lead's payload bits (mask 1F, 0F or 07): E4 B8 AD builds 4, then 0x138, then
    // 0x4E2D.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    std::size_t j = 1;
    for (; j <= std::size_t(extra); ++j) {
        if (pos + j >= utf8.size())
            break;
        const unsigned char t = utf8[pos + j];
        // The second byte's range rules out overlongs, surrogates and values past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (j == 1) {
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        }
        if (t < low || t > high)
            break;
        c = c << 6 | (t & 0x3F);
    }
    // Consumes the lead and the accepted continuation bytes only. The byte that broke the sequence
    // starts the next read, so E4 B8 41 gives U+FFFD and then "A".
    pos += j;
    return j <= std::size_t(extra) ? kReplacement : c;
}

char32_t NextGbkChar(std::string_view gbk, std::size_t& pos) {
    const auto b = static_cast<unsigned char>(gbk[pos]);
    // A lead byte followed by an ASCII byte that forms no pair counts as one byte, so that ASCII
    // byte is read next.
    const std::size_t length = GbkCharLength(gbk, pos);
    pos += length;
    if (length == 2) {
        const char32_t c = GbkPairChar(b, static_cast<unsigned char>(gbk[pos - 1]));
        return c ? c : kReplacement;
    }
    if (b < 0x80)
        return b;
    // Other single bytes above 0x7F are lead bytes without a usable trail, or 0xFF.
    return b == kEuroByte ? kEuro : kReplacement;
}

char32_t NextUtf16Char(std::u16string_view text, std::size_t& pos) {
    const char16_t u = text[pos++];
    if (u >= 0xD800 && u <= 0xDBFF && pos < text.size() && text[pos] >= 0xDC00 && text[pos] <= 0xDFFF)
        return char32_t(0x10000 + ((u - 0xD800) << 10) + (text[pos++] - 0xDC00));
    return u >= 0xD800 && u <= 0xDFFF ? kReplacement : char32_t(u);
}

std::size_t EncodeUtf8Char(char32_t c, char (&out)[4]) {
    if (!IsScalarValue(c))
        c = kReplacement;
    // Each range takes the fewest bytes, as UTF-8 requires: U+00E9 gives C3 A9.
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

std::size_t EncodeUtf16Char(char32_t c, char16_t (&out)[2]) {
    if (c < 0x10000) {
        out[0] = char16_t(c);
        return 1;
    }
    // 0x1F600 less 0x10000 is 0xF600. Its high ten bits 0x3D give D83D, and its low ten bits 0x200
    // give DE00.
    c -= 0x10000;
    out[0] = char16_t(0xD800 | (c >> 10));
    out[1] = char16_t(0xDC00 | (c & 0x3FF));
    return 2;
}

std::size_t EncodeGbkChar(char32_t c, char (&out)[2]) {
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    // This is checked before the table, so the euro is always written as the single byte 0x80 that
    // NextGbkChar reads back.
    if (c == kEuro) {
        out[0] = char(kEuroByte);
        return 1;
    }
    if (const std::uint16_t code = EncodeChar(c)) {
        out[0] = char(code >> 8);
        out[1] = char(code & 0xFF);
        return 2;
    }
    out[0] = '?';
    return 1;
}

std::u32string GbkToUtf32(std::string_view gbk) { return Convert<std::u32string>(gbk, NextGbkChar, EncodeUtf32Char); }

std::u16string GbkToUtf16(std::string_view gbk) { return Convert<std::u16string>(gbk, NextGbkChar, EncodeUtf16Char); }

std::string GbkToUtf8(std::string_view gbk) { return Convert<std::string>(gbk, NextGbkChar, EncodeUtf8Char); }

std::string Utf32ToUtf8(std::u32string_view text) { return Convert<std::string>(text, NextUtf32Char, EncodeUtf8Char); }

AnsiString Utf32ToGbk(std::u32string_view text) { return Convert<AnsiString>(text, NextUtf32Char, EncodeGbkChar); }

AnsiString Utf16ToGbk(std::u16string_view text) { return Convert<AnsiString>(text, NextUtf16Char, EncodeGbkChar); }

AnsiString Utf8ToGbk(std::string_view utf8) { return Convert<AnsiString>(utf8, NextUtf8Char, EncodeGbkChar); }

bool CanGbkHold(char32_t c) {
    // True exactly for the characters EncodeGbkChar writes as something other than its '?'
    // fallback.
    return c < 0x80 || c == kEuro || EncodeChar(c) != 0;
}
