/*
 * Checks SecretText. Edits leave zeros past the end, and Wipe clears the buffer in place. Growth
 * and inserting from itself keep the text. Moves keep the buffer, and a new buffer is taken only
 * through Copy. Conversions and Trim on a SecretText must give the same results as on a
 * std::string.
 */
#include "text/AnsiString.h"
#include "text/SecretConversion.h"

#include <gtest/gtest.h>

namespace {

// Every unit from the end of the text to the end of the buffer, terminator included.
bool TailIsZero(const SecretText& text) {
    // The loop runs up to Capacity() inclusive, so the buffer holds Capacity() + 1 units, the last
    // one for the terminator.
    for (std::size_t i = text.Size(); i <= text.Capacity(); ++i)
        if (text.Data()[i] != 0)
            return false;
    return true;
}

TEST(SecretText, EditsKeepNothingPastTheEnd) {
    SecretText text(std::string_view("0123456789"));
    text.Erase(2, 3);
    EXPECT_EQ(text, "0156789");
    EXPECT_TRUE(TailIsZero(text));
    text.Insert(1, "ab");
    text.Append('!');
    EXPECT_EQ(text, "0ab156789!");
    // An erase count past the end stops at the end, so erasing from 8 keeps the first 8
    // characters.
    text.Erase(8, 100);
    EXPECT_EQ(text, "0ab15678");
    EXPECT_TRUE(TailIsZero(text));
    text.Assign("xy");
    EXPECT_EQ(text, "xy");
    EXPECT_TRUE(TailIsZero(text));
    // Erasing from a position past the end (5, in a 2-character text) leaves the text unchanged.
    text.Erase(5, 1);
    EXPECT_EQ(text, "xy");
}

TEST(SecretText, WipeZeroesTheBufferAndKeepsIt) {
    SecretText text(std::string_view("secret"));
    const char* bytes = text.Data();
    text.Wipe();
    EXPECT_TRUE(text.Empty());
    // Wipe keeps the same buffer, so the six bytes read through the old pointer are its zeroed
    // contents.
    EXPECT_EQ(text.Data(), bytes);
    EXPECT_EQ(std::string(bytes, 6), std::string(6, '\0'));
}

TEST(SecretText, GrowsPastItsCapacityKeepingTheText) {
    SecretText text;
    // Even an empty text has a buffer holding a terminator.
    EXPECT_NE(text.Data(), nullptr);
    EXPECT_EQ(text.Data()[0], '\0');
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        const char c = char('a' + i % 26);
        // Inserting in the middle each time makes the buffer grow while text sits on both sides of
        // the gap. Each of the 100 inserts is mirrored in a std::string, and the two must match.
        text.Insert(text.Size() / 2, std::string_view(&c, 1));
        expected.insert(expected.size() / 2, 1, c);
    }
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(TailIsZero(text));
}

TEST(SecretText, InsertsAndAssignsFromItself) {
    SecretText text(std::string_view("abcdefgh"));
    // The view taken from the text itself must still be read correctly while the buffer moves,
    // which gives "efghabcdefgh". The Assign then takes positions 2-4 of that result, "gha".
    text.Insert(0, text.View().substr(4));   // longer than the room left: the buffer moves
    EXPECT_EQ(text, "efghabcdefgh");
    text.Assign(text.View().substr(2, 3));
    EXPECT_EQ(text, "gha");
}

TEST(SecretText, MovesTheBufferAndCopiesOnlyOnPurpose) {
    SecretText text(std::string_view("pw"));
    const char* bytes = text.Data();
    SecretText moved(std::move(text));
    EXPECT_EQ(moved.Data(), bytes);
    EXPECT_TRUE(text.Empty());   // NOLINT: a moved-from text is empty
    SecretText copy = moved.Copy();
    EXPECT_NE(copy.Data(), moved.Data());
    EXPECT_EQ(copy, moved);
    // CopyOf copies the value held in an optional SecretText. For an empty optional it returns
    // something that tests false.
    std::optional<SecretText> value = moved.Copy();
    EXPECT_EQ(*CopyOf(value), "pw");
    EXPECT_FALSE(CopyOf(std::optional<SecretText>()));
}

TEST(SecretText, ConversionsFollowTheStringConversions) {
    const std::string texts[] = {"", "abc", GBK("密码") + "1", "\x80\xC3", "\x81" "a\xFF", "\xC3"};
    for (const std::string& gbk : texts) {
        SCOPED_TRACE(gbk);
        const SecretText secret(gbk);
        EXPECT_EQ(GbkToUtf8(secret), GbkToUtf8(gbk));
        EXPECT_EQ(GbkToUtf16(secret), GbkToUtf16(gbk));
        const SecretText utf8(GbkToUtf8(gbk));
        EXPECT_EQ(Utf8ToGbk(utf8), Utf8ToGbk(GbkToUtf8(gbk)));
        EXPECT_EQ(Utf16ToGbk(GbkToUtf16(secret)), Utf16ToGbk(GbkToUtf16(gbk)));
    }
    // The four-byte character gives one '?', and the truncated "\xE0\x80" gives two, as in the
    // string conversions.
    EXPECT_EQ(Utf8ToGbk(SecretText(std::string_view("\xF0\x9F\x98\x80" "a\xE0\x80"))), "?a??");
    EXPECT_EQ(Utf16ToGbk(SecretUtf16(std::u16string_view(u"\xD800x"))), "?x");
}

TEST(SecretText, TrimsLikeTheStringTrim) {
    EXPECT_EQ(Trim(SecretText(std::string_view(" \t pass word\r\n"))), "pass word");
    // Control bytes below the space, such as 0x01, are trimmed like whitespace.
    EXPECT_TRUE(Trim(SecretText(std::string_view(" \x01 "))).Empty());
}

}
