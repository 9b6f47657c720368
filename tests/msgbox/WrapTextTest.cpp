/*
 * Tests WrapText on text taken from UTF-8 through GBK and UTF-16, so cases are written in UTF-8
 * while the limit counts GBK bytes. The cases fix the rules the dialog relies on: blank input
 * gives nothing, and a line that fills the limit gets a trailing break. A lone CR or a CR LF pair
 * is one break, and a lone LF stays in its line as one counted byte. A double-byte character is
 * never split, even when that makes a line one byte too long, as "a中b" at limit 2 shows.
 */
#include "msgbox/WrapText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TWrapCase {
    const char* Name;
    std::string Text;   // UTF-8
    int Limit;
    std::string Expected;   // UTF-8
};

void PrintTo(const TWrapCase& c, std::ostream* os) { *os << c.Name; }

class WrapTextTest : public ::testing::TestWithParam<TWrapCase> {};

TEST_P(WrapTextTest, BreaksAsTheDialogShowsIt) {
    const TWrapCase& c = GetParam();
    EXPECT_EQ(GbkToUtf8(WrapText(GbkToUtf16(Utf8ToGbk(c.Text)), c.Limit)), c.Expected);
}

const std::string k20(20, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextTest,
    ::testing::Values(
        TWrapCase{"Empty", "", 5, ""},
        TWrapCase{"OnlyBlanksAndBreaks", " \t\r\n ", 5, ""},
        TWrapCase{"ShortLineStaysOpen", "abc", 5, "abc"},
        TWrapCase{"BlanksAroundTextKept", "  ab ", 9, "  ab "},
        TWrapCase{"LineOfTheLimitEndsWithABreak", k20, 20, k20 + "\r\n"},
        TWrapCase{"BreakAfterAFullLineGivesAnEmptyLine", k20 + "\r\n", 20, k20 + "\r\n\r\n"},
        TWrapCase{"LongLineCutEveryLimitBytes", "abcdefg", 3, "abc\r\ndef\r\ng"},
        TWrapCase{"CrLfIsOneBreak", "a\r\nb", 9, "a\r\nb"},
        TWrapCase{"LoneCrBreaksWithoutSwallowing", "a\rb", 9, "a\r\nb"},
        TWrapCase{"CrCrLfGivesAnEmptyLine", "a\r\r\nb", 9, "a\r\n\r\nb"},
        TWrapCase{"LoneLfStaysInItsLineAndCounts", "ab\ncd", 3, "ab\n\r\ncd"},
        TWrapCase{"DoubleByteCharacterIsNeverSplit", "a中b", 2, "a中\r\nb"},
        TWrapCase{"DoubleByteCharactersFillTheLine", "中文信息", 4, "中文\r\n信息\r\n"}),
    [](const ::testing::TestParamInfo<TWrapCase>& info) { return std::string(info.param.Name); });

}
