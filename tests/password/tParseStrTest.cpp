#include "password/tParseStr.h"
#include "password/StoredPasswordDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Draws a chosen start value in place of the clock-seeded one.
class FixedStartParseStr : public tParseStr {
public:
    explicit FixedStartParseStr(int startValue) : m_startValue(startValue) {}

protected:
    int DrawStartValue() const override { return m_startValue; }

private:
    int m_startValue;
};

const AnsiString& GbkMi = GBK("密");   // C3 DC

TEST(tParseStrTest, KnownStoredFormsMatchByteForByte) {
    // Worked out by hand from the format, outside this code base.
    EXPECT_EQ(FixedStartParseStr(0x5A).EncodePassword("abc"), "5AB1C0849EB7C9");
    EXPECT_EQ(FixedStartParseStr(0xC8).EncodePassword(GBK("密码") + "1"),
              "C82D44F9143247FB16390B");
    EXPECT_EQ(FixedStartParseStr(0x3C).EncodePassword("Pa5" + GbkMi + "\x80!"),
              "3C52A3A8F2405AEA361D2F55F60C2E58C0D73E");
}

TEST(tParseStrTest, DecoderRecoversScrambledBytesForEveryStartValue) {
    const std::string passwords[] = {"a", "Secret-16-chars!", "1" + GbkMi + "x\x80", GbkMi + "ab"};
    for (const std::string& password : passwords) {
        for (int start = 0; start <= 255; ++start) {
            std::string stored = FixedStartParseStr(start).EncodePassword(password);
            SCOPED_TRACE(password + " from start " + std::to_string(start) + ": " + stored);
            EXPECT_EQ(stored_password::StartValue(stored), start);
            EXPECT_EQ(stored_password::Unmix(stored), stored_password::ScrambledBytes(password));
        }
    }
}

TEST(tParseStrTest, ClockSeededEncodingDecodesToThePassword) {
    tParseStr encoder;
    std::string stored = encoder.EncodePassword("Pass word 739");
    EXPECT_EQ(stored.size(), 2u + 4u * 13u);
    EXPECT_EQ(stored_password::DecodeAsciiPassword(stored), "Pass word 739");
}

TEST(tParseStrTest, LeavesTheProcessRandomSequenceAlone) {
    std::srand(42);
    int expected = std::rand();
    std::srand(42);
    tParseStr().EncodePassword("password");
    EXPECT_EQ(std::rand(), expected);
}

TEST(tParseStrTest, ScrambleByteOf128Is239) {
    EXPECT_EQ(tParseStr().ScrambleByte(128), "\xEF");
    EXPECT_EQ(tParseStr().ScrambleText("\x80"), "EF");
}

TEST(tParseStrTest, ScrambleByteIsThe7BitRotationAndComplement) {
    tParseStr encoder;
    for (int value = 0; value <= 127; ++value) {
        AnsiString scrambled = encoder.ScrambleByte(value);
        ASSERT_EQ(scrambled.size(), 1u);
        EXPECT_EQ(static_cast<unsigned char>(scrambled[0]), stored_password::ScrambledByte(value))
            << value;
    }
}

TEST(tParseStrTest, BytesAbove128KeepThemselvesAndRepeatTheLastScrambledByte) {
    tParseStr encoder;
    struct Case {
        std::string text;
        std::string expectedHex;
    };
    const Case cases[] = {
        {"\xC3", "C3"},                          // first byte alone
        {GbkMi, "C3DC"},                         // no scrambled byte yet
        {"a\xC3", "63C363"},                     // itself plus the copy
        {"a" + GbkMi + "b", "63C363DC6353"},     // every high byte after a low one
        {"\x81" "a", "8163"},                    // 129 is above 128
        {"\x80\xC3", "EFC3EF"},                  // 128 counts as scrambled
    };
    for (const Case& c : cases)
        EXPECT_EQ(encoder.ScrambleText(c.text), c.expectedHex) << c.expectedHex;
}

TEST(tParseStrTest, StoredLengths) {
    FixedStartParseStr encoder(7);
    EXPECT_EQ(encoder.EncodePassword("x").size(), 6u);
    EXPECT_EQ(encoder.EncodePassword("abcdefghijklmnop").size(), 66u);
    // Each high byte after a low one adds a copy to the scrambled text: 4 more characters.
    EXPECT_EQ(encoder.EncodePassword("ab" + GbkMi).size(), 2u + 4u * 4u + 2u * 4u);
    EXPECT_EQ(encoder.EncodePassword(GbkMi + "ab").size(), 2u + 4u * 4u);
    // Blanks around a non-blank password are encoded like any other byte.
    EXPECT_EQ(encoder.EncodePassword(" x\t").size(), 14u);
    EXPECT_EQ(stored_password::Unmix(encoder.EncodePassword(" x\t")),
              stored_password::ScrambledBytes(" x\t"));
}

TEST(tParseStrTest, KeyStartsAgainAtTheSeventeenthCharacter) {
    // 18 hexadecimal characters: steps 17 and 18 use key characters 1 and 2.
    AnsiString hex = "0123456789ABCDEF01";
    AnsiString mixed = FixedStartParseStr(0).MixWithKey(hex, tParseStr::PasswordKey);
    ASSERT_EQ(mixed.size(), 2u + 2u * 18u);
    auto sums = stored_password::HexToBytes(mixed);
    ASSERT_TRUE(sums);
    const std::string_view key = tParseStr::PasswordKey;
    EXPECT_EQ((*sums)[17], (((*sums)[16] + '0') % 255) ^ key[0]);
    EXPECT_EQ((*sums)[18], (((*sums)[17] + '1') % 255) ^ key[1]);
    EXPECT_EQ((*sums)[16], (((*sums)[15] + 'F') % 255) ^ key[15]);
}

TEST(tParseStrTest, StoredFormHasOnlyUpperCaseHexDigits) {
    std::string everyByte;
    for (int b = 1; b <= 255; ++b)
        everyByte += static_cast<char>(b);
    for (int start : {0, 1, 128, 254, 255}) {
        std::string stored = FixedStartParseStr(start).EncodePassword(everyByte);
        EXPECT_EQ(stored.size() % 2, 0u);
        EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos) << start;
    }
}

TEST(tParseStrTest, BlankPasswordsGiveTheMarker) {
    const std::string blanks[] = {"", " ", "   \t", std::string("\0\x01\x1F \r\n", 6)};
    for (const std::string& blank : blanks)
        EXPECT_EQ(tParseStr().EncodePassword(blank), "###@@@&&&");
    EXPECT_NE(tParseStr().EncodePassword("!"), "###@@@&&&");
}

// The digit steps of the scrambling, seen through what they do to passwords: every printable
// ASCII character, alone and among others, comes back from its stored form for any start.
TEST(tParseStrTest, EveryPrintableAsciiCharacterComesBackFromTheStoredForm) {
    for (int c = 0x21; c <= 0x7E; ++c) {
        const std::string alone(1, char(c));
        const std::string among = "a" + alone + " " + alone + "~";
        for (int start : {0, c, 255}) {
            FixedStartParseStr encoder(start);
            EXPECT_EQ(stored_password::DecodeAsciiPassword(encoder.EncodePassword(alone)), alone) << c;
            EXPECT_EQ(stored_password::DecodeAsciiPassword(encoder.EncodePassword(among)), among) << c;
        }
    }
}

}  // namespace
