#include "text/AnsiString.h"
#include "text/GbkChar.h"
#include "text/GbkTables.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kEuro = U'\u20AC';
constexpr unsigned char kEuroByte = 0x80;

// The character of a double-byte sequence, or 0 when code page 936 has none.
char32_t DecodePair(unsigned char lead, unsigned char trail) {
    return IsGbkLeadByte(lead) && IsGbkTrailByte(trail) ? gbk::kToUnicode[gbk::PairIndex(lead, trail)] : 0;
}

// The GBK bytes (lead << 8 | trail) of a character, or 0 when there are none.
std::uint16_t EncodeChar(char32_t c) { return c < 0x10000 ? gbk::kFromUnicode[c] : 0; }

bool IsScalarValue(char32_t c) { return c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

void AppendUtf8(std::string& out, char32_t c) {
    if (!IsScalarValue(c))
        c = kReplacement;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes UTF-8 strictly (no overlongs, no surrogates); each maximal invalid part becomes U+FFFD.
std::u32string Utf8ToUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char b = utf8[i];
        int extra = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
        if (extra < 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        std::size_t j = 1;
        for (; j <= std::size_t(extra); ++j) {
            if (i + j >= utf8.size())
                break;
            unsigned char t = utf8[i + j];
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
        if (j <= std::size_t(extra)) {
            out += kReplacement;
            i += j;
            continue;
        }
        out += c;
        i += j;
    }
    return out;
}

}

std::u32string GbkToUtf32(std::string_view gbk) {
    std::u32string out;
    out.reserve(gbk.size());
    std::size_t i = 0;
    while (i < gbk.size()) {
        unsigned char b = gbk[i];
        if (b < 0x80) {
            out += char32_t(b);
            ++i;
        } else if (b == kEuroByte) {
            out += kEuro;
            ++i;
        } else if (!IsGbkLeadByte(b) || i + 1 == gbk.size()) {
            out += kReplacement;
            ++i;
        } else {
            unsigned char trail = gbk[i + 1];
            char32_t c = DecodePair(b, trail);
            out += c ? c : kReplacement;
            // An ASCII byte after a bad lead byte is a character of its own: never swallow it.
            i += (c || trail >= 0x80) ? 2 : 1;
        }
    }
    return out;
}

std::u16string GbkToUtf16(std::string_view gbk) {
    std::u16string out;
    for (char32_t c : GbkToUtf32(gbk)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 | (c >> 10));
            out += char16_t(0xDC00 | (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string GbkToUtf8(std::string_view gbk) { return Utf32ToUtf8(GbkToUtf32(gbk)); }

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

AnsiString Utf32ToGbk(std::u32string_view text) {
    AnsiString out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c == kEuro) {
            out += char(kEuroByte);
        } else if (std::uint16_t code = EncodeChar(c)) {
            out += char(code >> 8);
            out += char(code & 0xFF);
        } else {
            out += '?';
        }
    }
    return out;
}

AnsiString Utf16ToGbk(std::u16string_view text) {
    std::u32string wide;
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            wide += char32_t(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            wide += kReplacement;
        } else {
            wide += char32_t(u);
        }
    }
    return Utf32ToGbk(wide);
}

AnsiString Utf8ToGbk(std::string_view utf8) { return Utf32ToGbk(Utf8ToUtf32(utf8)); }

bool CanGbkHold(char32_t c) {
    return c < 0x80 || c == kEuro || EncodeChar(c) != 0;
}
