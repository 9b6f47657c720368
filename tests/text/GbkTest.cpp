/*
 * Pins the GBK conversions in both directions, between GBK bytes and UTF-32, UTF-8 and UTF-16.
 * Malformed GBK reads as U+FFFD, and a character GBK cannot hold is written as '?'.
 */
#include "text/AnsiString.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    std::string gbk;
    std::u32string expected;
};

// Pins the decoding choices: malformed input becomes U+FFFD and never swallows an ASCII byte.
TEST(Gbk, DecodesTable) {
    // 0x80 decodes alone to the euro sign. A lead byte followed by a byte that cannot trail
    // decodes to U+FFFD, and that following byte then decodes as itself.
    const DecodeCase cases[] = {
        {"ascii", "a,b\t\x7F", U"a,b\t\x7F"},
        {"two characters", "\xC3\xDC\xC2\xEB", U"密码"},
        {"trail byte below 0x80", "\x81\x40", U"丂"},
        {"euro sign", "\x80" "5", U"€5"},
        {"bad lead 0xFF", "\xFF" "a", U"\uFFFD" "a"},
        {"lead before quote keeps quote", "\xC3\"x\"", U"\uFFFD\"x\""},
        {"lead before comma keeps comma", "\xD6,", U"\uFFFD,"},
        {"lead before 0x7F keeps it", "\xD6\x7F", U"\uFFFD\x7F"},
        {"truncated at end", "ab\xD6", U"ab\uFFFD"},
        {"unmapped pair consumes both bytes", "\xAA\xA1" "z", U"\uFFFDz"},
        {"bad byte before a pair", "\xFF\xD6\xD0", U"\uFFFD中"},
        {"nul kept", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GbkToUtf32(c.gbk), c.expected) << c.name;
}

TEST(Gbk, EncodesTable) {
    struct Case {
        const char* name;
        std::u32string text;
        std::string expected;
    } cases[] = {
        {"ascii", U"User01", "User01"},
        {"chinese", U"密码修改", "\xC3\xDC\xC2\xEB\xD0\xDE\xB8\xC4"},
        {"fullwidth colon", U"：", "\xA3\xBA"},
        {"euro sign", U"€", "\x80"},
        {"hangul is not held", U"a한b", "a?b"},
        {"outside the basic plane", U"\U0001F600", "?"},
        {"replacement character", U"\uFFFD", "?"},
        {"surrogate code point", std::u32string(1, char32_t(0xD800)), "?"},
    };
    // Anything GBK lacks becomes a single '?'. That covers characters outside the basic plane,
    // surrogates and U+FFFD itself, so re-encoding a decoded U+FFFD does not give back the
    // original bytes.
    for (const auto& c : cases)
        EXPECT_EQ(Utf32ToGbk(c.text), c.expected) << c.name;
}

TEST(Gbk, Utf8AndUtf16Edges) {
    EXPECT_EQ(Utf8ToGbk("密码€"), "\xC3\xDC\xC2\xEB\x80");
    EXPECT_EQ(GbkToUtf8("\xC3\xDC\xFF" "a"), "密\xEF\xBF\xBD" "a");
    // Invalid UTF-8 (a bad continuation, an overlong, a surrogate, a truncated tail) becomes '?'
    // and the following ASCII byte survives.
    EXPECT_EQ(Utf8ToGbk("\xC3(x"), "?(x");
    // The overlong two-byte form gives one '?' per byte. The encoded surrogate in the next line
    // gives three '?', and the truncated tail in the line after gives a single '?'.
    EXPECT_EQ(Utf8ToGbk("\xC0\xAF/"), "?" "?/");
    EXPECT_EQ(Utf8ToGbk("\xED\xA0\x80."), "???.");
    EXPECT_EQ(Utf8ToGbk("ok\xE5\xAF"), "ok?");
    EXPECT_EQ(GbkToUtf16("\xD6\xD0" "a"), u"中a");
    EXPECT_EQ(Utf16ToGbk(u"中"), "\xD6\xD0");
    // A lone high surrogate becomes '?' and the 'a' after it survives. A complete surrogate pair,
    // in the next line, gives one '?'.
    EXPECT_EQ(Utf16ToGbk(std::u16string{0xD83D, u'a'}), "?a");
    EXPECT_EQ(Utf16ToGbk(u"\U0001F600"), "?");
}

TEST(Gbk, CanGbkHold) {
    EXPECT_TRUE(CanGbkHold(U'a'));
    EXPECT_TRUE(CanGbkHold(U'密'));
    EXPECT_TRUE(CanGbkHold(U'€'));
    EXPECT_TRUE(CanGbkHold(U'丂'));
    EXPECT_FALSE(CanGbkHold(U'한'));
    EXPECT_FALSE(CanGbkHold(U'\uFFFD'));
    EXPECT_FALSE(CanGbkHold(char32_t(0x1F600)));
}

// Every character GBK holds survives the round trip, so what is typed is what is stored.
TEST(Gbk, HeldCharactersRoundTrip) {
    int held = 0;
    // Walks the whole basic plane, surrogates included, and lets CanGbkHold decide which
    // characters are checked.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (!CanGbkHold(c))
            continue;
        ++held;
        std::u32string one(1, c);
        AnsiString bytes = Utf32ToGbk(one);
        ASSERT_EQ(GbkToUtf32(bytes), one) << std::hex << unsigned(c);
        // A held character takes one byte when it is below 0x80 or is the euro sign, and two bytes
        // otherwise.
        ASSERT_EQ(bytes.size(), c < 0x80 || c == U'€' ? 1u : 2u) << std::hex << unsigned(c);
    }
    // Requiring a large count stops the loop from passing when CanGbkHold accepts almost nothing.
    EXPECT_GT(held, 21000);
}

TEST(Gbk, MacroConvertsLiteral) {
    // The GBK macro yields the GBK bytes of the literal's characters.
    EXPECT_EQ(GBK("确定"), "\xC8\xB7\xB6\xA8");
}

}
