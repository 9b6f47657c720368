/*
 * Checks the GBK boundary rule. GbkChars splits bytes into characters, GbkCharLength gives the
 * length of the character at a byte offset, GbkCharCount counts characters, and GbkFittingLength
 * gives the longest prefix of whole characters within a byte limit. The last test feeds every
 * two-byte input with a lead-range first byte to NextGbkChar and GbkToUtf32, and requires them to
 * split exactly as the rule does.
 */
#include "text/AnsiString.h"
#include "text/CharCodec.h"
#include "text/GbkChar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Turns each character view from GbkChars into its own string, so each case can compare against a
// plain vector.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> chars;
    for (std::string_view c : GbkChars(text))
        chars.emplace_back(c);
    return chars;
}

// The cases pin down the rule. A lead byte pairs only with a byte that can trail, and 0x80 and
// 0xFF stand alone. An unmapped pair with an ASCII second byte splits in two, while one with a
// non-ASCII second byte stays one character.
TEST(GbkChar, SplitsIntoCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"empty", "", {}},
        {"ascii", "a,b", {"a", ",", "b"}},
        {"euro sign 0x80 is one byte and keeps the next", "\x80" "a", {"\x80", "a"}},
        {"lowest lead 0x81", "\x81\x40" "x", {"\x81\x40", "x"}},
        {"highest lead 0xFE with highest trail", "\xFE\xFE", {"\xFE\xFE"}},
        {"0xFF is one byte", "\xFF\xC3\xDC", {"\xFF", "\xC3\xDC"}},
        {"lone lead byte at the end", "ab\xD6", {"a", "b", "\xD6"}},
        {"lead byte then a byte that cannot trail", "\xD6" "1\xD6,", {"\xD6", "1", "\xD6", ","}},
        {"lead byte then 0x7F", "\xD6\x7F", {"\xD6", "\x7F"}},
        {"lead byte then an ASCII letter in the trail range", "\x81\x41" "B", {"\x81\x41", "B"}},
        {"an unmapped pair with an ASCII second byte keeps that byte", "\xA1\x40", {"\xA1", "\x40"}},
        {"an unmapped pair with a non-ASCII second byte is one", "\xA2\xA1" "a", {"\xA2\xA1", "a"}},
        {"lead byte then 0xFF is one invalid pair", "\xD6\xFF" "a", {"\xD6\xFF", "a"}},
        {"chinese", "\xC3\xDC\xC2\xEB", {"\xC3\xDC", "\xC2\xEB"}},
        {"nul", std::string("\0\xC3\xDC", 3), {std::string(1, '\0'), "\xC3\xDC"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.text), c.expected) << c.name;
}

TEST(GbkChar, LengthAtEveryPosition) {
    const std::string text = "\xC3\xDC" "a\x80\xD6";
    EXPECT_EQ(GbkCharLength(text, 0), 2u);
    EXPECT_EQ(GbkCharLength(text, 2), 1u);
    EXPECT_EQ(GbkCharLength(text, 3), 1u);
    EXPECT_EQ(GbkCharLength(text, 4), 1u);
    // At the end of the text, or past it, the length is 0.
    EXPECT_EQ(GbkCharLength(text, 5), 0u);
    EXPECT_EQ(GbkCharLength(text, 99), 0u);
}

TEST(GbkChar, CountsAndFitsWholeCharacters) {
    const std::string text = "a\xC3\xDC\x80\xD6";   // a, 密, euro, lone lead byte
    EXPECT_EQ(GbkCharCount(text), 4u);
    EXPECT_EQ(GbkCharCount(""), 0u);
    // fits[limit] is the byte length of the longest whole-character prefix that fits in limit
    // bytes. With a (1 byte), then 密 (2), euro (1) and the lone lead (1), a limit of 2 still gives
    // 1, because 密 needs bytes 1 and 2. A limit of 3 gives 3, and a limit of 6 gives the whole 5.
    const std::size_t fits[] = {0, 1, 1, 3, 4, 5, 5};
    for (std::size_t limit = 0; limit < std::size(fits); ++limit)
        EXPECT_EQ(GbkFittingLength(text, limit), fits[limit]) << limit;
}

// Every lead-range byte (0x80-0xFF) followed by every byte: the converter reads as many
// characters as the boundary rule counts, taking the same bytes for each; an ASCII byte is never
// swallowed; a character read from a pair is written back as bytes that read as it again.
TEST(GbkChar, TheConverterAndTheBoundaryRuleAgreeOnEveryTwoByteInput) {
    for (int first = 0x80; first <= 0xFF; ++first) {
        for (int second = 0; second <= 0xFF; ++second) {
            const std::string text{char(first), char(second)};
            const std::size_t length = GbkCharLength(text, 0);
            std::size_t pos = 0;
            // NextGbkChar moves pos past the bytes it reads, so after one call pos must equal the
            // length the boundary rule gives.
            const char32_t c = NextGbkChar(text, pos);
            ASSERT_EQ(pos, length) << std::hex << first << ' ' << second;
            ASSERT_EQ(GbkToUtf32(text).size(), GbkCharCount(text)) << std::hex << first << ' ' << second;
            // When only one byte was taken and the second byte is ASCII, the next read must return
            // that byte unchanged, which shows it was not swallowed.
            if (length == 1 && second < 0x80) {
                ASSERT_EQ(NextGbkChar(text, pos), char32_t(second)) << std::hex << first << ' ' << second;
            }
            // Characters read as U+FFFD are skipped, because they cannot be written back as the
            // bytes they came from.
            if (length == 2 && c != U'\uFFFD') {
                ASSERT_EQ(GbkToUtf32(Utf32ToGbk(std::u32string(1, c))), std::u32string(1, c))
                    << std::hex << first << ' ' << second;
            }
        }
    }
}

}
