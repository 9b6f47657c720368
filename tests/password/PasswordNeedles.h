#pragma once
// What the memory-scan tests of a typed password share: the password unmasked into secret
// memory, the forms a copy of it could take, the stored form as the database file holds it, and
// the report of what a scan found.
#include "password/MemoryScan.h"
#include "password/StoredPasswordDecoder.h"
#include "password/tParseStr.h"
#include "text/CharCodec.h"
#include "text/SecretConversion.h"
#include "text/SecureWipe.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Whether freed memory is reused or poisoned before a scan could look at it: then a scan proves
// nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapReused = true;   // the sanitizer's allocator is in charge
#else
constexpr bool kHeapReused = false;
#endif

// The account table of the scans: lina with a password that is no needle.
inline constexpr char kScanAccounts[] = R"(
CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014008 TEXT, S014009 TEXT);
INSERT INTO S014 VALUES ('lina', 'OLD-lina', '', '');
)";

template <std::size_t N>
SecretText Unmasked(const std::array<char, N>& masked) {
    SecretText text;
    text.Reserve(N);
    for (char c : masked)
        text.Append(char(c ^ kNeedleMask));
    return text;
}

void AppendMasked(std::string& masked, std::string_view bytes);

// The forms a copy of the password could take: its UTF-8 and GBK bytes, its characters as
// UTF-32, and the encoding's scrambled bytes, raw and as hexadecimal digits. Each leaves out what
// the first character makes: a short text moved out of a string object stays there, all but its
// first byte.
template <std::size_t N>
std::vector<TNeedle> NeedlesOf(const std::array<char, N>& maskedUtf8) {
    const SecretText utf8 = Unmasked(maskedUtf8);
    std::string gbk, utf32;
    std::size_t firstUtf8 = 0, firstGbk = 0;
    for (std::size_t pos = 0; pos < utf8.Size();) {
        char32_t c = NextUtf8Char(utf8.View(), pos);
        char bytes[2];
        const std::size_t length = EncodeGbkChar(c, bytes);
        AppendMasked(gbk, std::string_view(bytes, length));
        AppendMasked(utf32, std::string_view(reinterpret_cast<const char*>(&c), sizeof c));
        if (firstUtf8 == 0) {
            firstUtf8 = pos;
            firstGbk = length;
        }
        WipeUnits(bytes, 2);
        c = 0;
    }
    const SecretText hex = tParseStr().ScrambleText(Utf8ToGbk(utf8));
    std::string scrambledHex, scrambled;
    AppendMasked(scrambledHex, hex.View());
    for (std::size_t i = 0; i + 1 < hex.Size(); i += 2) {
        char byte = char(*stored_password::HexDigit(hex[i]) * 16 + *stored_password::HexDigit(hex[i + 1]));
        AppendMasked(scrambled, std::string_view(&byte, 1));
        byte = 0;
    }
    return {{"UTF-8", std::string(maskedUtf8.begin() + firstUtf8, maskedUtf8.end())},
            {"GBK", gbk.substr(firstGbk)},
            {"UTF-32", utf32.substr(4)},
            {"scrambled bytes", scrambled.substr(1)},
            {"scrambled hexadecimal", scrambledHex.substr(2)}};
}

// The stored form of `user`'s password as the file holds it, masked. It mixes the password with
// a random start, so only the file knows it; a child process reads it, so that no copy of it
// enters this process's memory.
TNeedle StoredFormIn(const std::string& database, const std::string& user);

// One line per place found.
std::string Report(const std::vector<std::string>& found);
