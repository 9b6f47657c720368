#include "text/AnsiString.h"
#include "text/Exception.h"

#include <iconv.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kEuro = U'\u20AC';
constexpr unsigned char kEuroByte = 0x80;

// The double-byte half of code page 936, read once from glibc's iconv tables: every lead byte
// 0x81-0xFE with every trail byte 0x40-0xFE except 0x7F. Tables keep decoding free of iconv state
// and let one malformed pair never affect its neighbours.
class GbkTables {
public:
    static const GbkTables& Get() {
        static const GbkTables tables;
        return tables;
    }

    // The character of a double-byte sequence, or 0 when code page 936 has none.
    char32_t Decode(unsigned char lead, unsigned char trail) const {
        if (!IsLead(lead) || !IsTrail(trail))
            return 0;
        return m_toUnicode[PairIndex(lead, trail)];
    }

    // The GBK bytes (lead << 8 | trail) of a character of the basic plane, or 0 when there are none.
    std::uint16_t Encode(char32_t c) const { return c < m_fromUnicode.size() ? m_fromUnicode[c] : 0; }

    static bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
    static bool IsTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

private:
    static constexpr int kTrailCount = 0xFE - 0x40 + 1;
    static std::size_t PairIndex(unsigned char lead, unsigned char trail) {
        return std::size_t(lead - 0x81) * kTrailCount + (trail - 0x40);
    }

    GbkTables() : m_toUnicode(std::size_t(0xFE - 0x81 + 1) * kTrailCount, 0), m_fromUnicode(0x10000, 0) {
        iconv_t cd = iconv_open("UTF-32LE", "GBK");
        if (cd == iconv_t(-1))
            throw Exception("iconv cannot convert from GBK");
        std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                char in[2] = {char(lead), char(trail)};
                unsigned char out[8] = {};
                char* inPtr = in;
                char* outPtr = reinterpret_cast<char*>(out);
                std::size_t inLeft = 2, outLeft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || outLeft != 4)
                    continue;
                char32_t c = char32_t(out[0]) | char32_t(out[1]) << 8 | char32_t(out[2]) << 16 |
                             char32_t(out[3]) << 24;
                // Code page 936 lies within the basic plane; the table holds 16-bit characters.
                if (c >= 0x10000)
                    continue;
                m_toUnicode[PairIndex(lead, trail)] = char16_t(c);
                // The first (lowest) sequence of a character is the one it encodes to.
                if (c < m_fromUnicode.size() && c >= 0x80 && m_fromUnicode[c] == 0)
                    m_fromUnicode[c] = std::uint16_t(lead << 8 | trail);
            }
        }
    }

    std::vector<char16_t> m_toUnicode;
    std::vector<std::uint16_t> m_fromUnicode;
};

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
    const GbkTables& tables = GbkTables::Get();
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
        } else if (!GbkTables::IsLead(b) || i + 1 == gbk.size()) {
            out += kReplacement;
            ++i;
        } else {
            unsigned char trail = gbk[i + 1];
            char32_t c = tables.Decode(b, trail);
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

std::string GbkToUtf8(std::string_view gbk) {
    std::string out;
    for (char32_t c : GbkToUtf32(gbk))
        AppendUtf8(out, c);
    return out;
}

AnsiString Utf32ToGbk(std::u32string_view text) {
    const GbkTables& tables = GbkTables::Get();
    AnsiString out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c == kEuro) {
            out += char(kEuroByte);
        } else if (std::uint16_t code = tables.Encode(c)) {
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
    return c < 0x80 || c == kEuro || GbkTables::Get().Encode(c) != 0;
}
