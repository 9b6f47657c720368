/*
 * Checks Trim, LowerCaseAscii and QuotedText on byte strings that may hold GBK.
 */
#include "text/AnsiString.h"

#include <gtest/gtest.h>

namespace {

TEST(TextUtil, Trim) {
    struct Case {
        std::string in, expected;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  abc  ", "abc"},
        {std::string("\0\x1F" "a b\x20", 5), "a b"},
        {"\x7F" "a\x7F", "\x7F" "a\x7F"},
        {" \xC3\xDC\xC2\xEB ", "\xC3\xDC\xC2\xEB"},
        {"\xA1\xA1" "x", "\xA1\xA1" "x"},   // a GBK full-width space is not trimmed
    };
    // Trim removes bytes 0x00 through 0x20 from both ends, NULs included, and keeps 0x7F and every
    // byte above it.
    for (const auto& c : cases)
        EXPECT_EQ(Trim(c.in), c.expected) << c.in;
}

TEST(TextUtil, LowerCaseAsciiTouchesOnlyAsciiLetters) {
    // Only 'A'-'Z' change. '@', '[' and '`' lie just outside that range and stay as they are.
    EXPECT_EQ(LowerCaseAscii("AbZ@[`az09"), "abz@[`az09");
    // GBK trail bytes in 0x41-0x5A must stay: \x81\x41 is one character.
    EXPECT_EQ(LowerCaseAscii("\x81\x41X"), "\x81\x41x");
    EXPECT_EQ(LowerCaseAscii("\xC0\xC1"), "\xC0\xC1");
}

}

TEST(QuotedText, DoublesTheQuoteInsideAndLeavesEverythingElse) {
    const struct {
        const char* text;
        char quote;
        const char* quoted;
    } cases[] = {
        {"", '\'', "''"},
        {"admin", '\'', "'admin'"},
        {"O'Brien", '\'', "'O''Brien'"},
        {"''", '\'', "''''''"},
        {"a\"b", '"', "\"a\"\"b\""},
        {"a'b", '"', "\"a'b\""},
        {"\xC3\xDC'", '\'', "'\xC3\xDC'''"},
    };
    // QuotedText wraps the text in the given quote and doubles each occurrence of that quote. The
    // other kind of quote stays single.
    for (const auto& c : cases)
        EXPECT_EQ(QuotedText(c.text, c.quote), c.quoted) << c.text;
}
