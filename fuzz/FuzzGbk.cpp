#include "text/AnsiString.h"
#include "text/SecretConversion.h"
#include "FuzzCheck.h"

#include <string_view>

namespace {

// The characters below U+0040 of a text, in order: they can never be part of a double-byte
// character, so decoding must give back exactly the bytes below 0x40 of its input.
std::u32string Delimiters(std::u32string_view text) {
    std::u32string out;
    for (char32_t c : text) {
        if (c < 0x40)
            out += c;
    }
    return out;
}

std::u32string BytesBelow40(std::string_view bytes) {
    std::u32string out;
    for (unsigned char b : bytes) {
        if (b < 0x40)
            out += char32_t(b);
    }
    return out;
}

// What a decoded text becomes after encoding: U+FFFD has no GBK sequence and turns into '?'.
std::u32string WithReplacementsAsQuestionMarks(std::u32string text) {
    for (char32_t& c : text) {
        if (c == U'\uFFFD')
            c = U'?';
    }
    return text;
}

}

// GBK bytes decode without swallowing a delimiter; decoded text encodes and decodes back to
// itself; the UTF-8 and UTF-16 edges agree with the UTF-32 one. The same bytes read as UTF-8
// convert to GBK whose decoding holds only characters GBK can hold. Secrets convert as strings do.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::u32string decoded = GbkToUtf32(bytes);
    FUZZ_CHECK(Delimiters(decoded) == BytesBelow40(bytes));

    const AnsiString encoded = Utf32ToGbk(decoded);
    FUZZ_CHECK(GbkToUtf32(encoded) == WithReplacementsAsQuestionMarks(decoded));
    FUZZ_CHECK(Utf8ToGbk(GbkToUtf8(bytes)) == encoded);
    FUZZ_CHECK(Utf16ToGbk(GbkToUtf16(bytes)) == encoded);

    for (char32_t c : GbkToUtf32(Utf8ToGbk(bytes)))
        FUZZ_CHECK(c == U'?' || CanGbkHold(c));

    const SecretText secret(bytes);
    FUZZ_CHECK(GbkToUtf8(secret) == GbkToUtf8(bytes));
    FUZZ_CHECK(GbkToUtf16(secret) == GbkToUtf16(bytes));
    FUZZ_CHECK(Utf8ToGbk(secret) == Utf8ToGbk(bytes));
    FUZZ_CHECK(Utf16ToGbk(GbkToUtf16(secret)) == encoded);
    FUZZ_CHECK(Trim(secret) == Trim(bytes));
    return 0;
}
