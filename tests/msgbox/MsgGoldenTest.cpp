/*
 * Shows the message dialog for each kind, with short and long texts and at several desktop scales,
 * and compares each opened dialog with a stored golden image named after its case. Each case runs
 * ShowMsg through a TestDriver that has a single modal step. That step records the image
 * difference, where an empty string means a match, and then clicks the close box.
 */
#include "msgbox/ShowMsg.h"
#include "support/TestDriver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TGoldenCase {
    const char* Name;   // tests/golden/msgbox/<Name>.png
    unsigned char Kind;
    int Code;
    const char* Text;
    double Scale = 1.0;   // of the desktop
};

// Prints only the case name, so gtest output and test names identify the case by Name rather than
// by its raw fields.
void PrintTo(const TGoldenCase& c, std::ostream* os) { *os << c.Name; }

const char* const kShort = "密码修改成功！";
const char* const kLong =
    "两次输入的新密码不一致，请重新输入。密码的长度不能超过二十个字节，也不能含有空格或其他看不见的控制字符；"
    "修改成功后请牢记新密码。";

class MsgGolden : public ::testing::TestWithParam<TGoldenCase> {};

// The dialog as it opens, preselected button pressed.
TEST_P(MsgGolden, LooksAsItShould) {
    const TGoldenCase& c = GetParam();
    TestDriver driver;
    driver.SetDesktopScale(c.Scale);
    driver.OnNextModal([&](TCustomForm& form) {
        EXPECT_EQ(TestDriver::CompareGolden(form, std::string("msgbox/") + c.Name), "");
        driver.ClickCloseBox(form);
    });
    // The close box ends every kind with 2, whichever button was preselected, so one expected
    // value serves all cases.
    EXPECT_EQ(ShowMsg(c.Kind, Utf8ToGbk(c.Text), c.Code), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MsgGolden,
    ::testing::Values(TGoldenCase{"kind0_short", 0, 0, kShort}, TGoldenCase{"kind0_long", 0, 0, kLong},
                      TGoldenCase{"kind1_short", 1, 0, "保存失败"}, TGoldenCase{"kind1_long", 1, 0, kLong},
                      TGoldenCase{"kind2_short", 2, 1, "是否保存？"}, TGoldenCase{"kind2_long", 2, 1, kLong},
                      TGoldenCase{"kind3_short", 3, 2, "是否保存？"}, TGoldenCase{"kind3_long", 3, 0, kLong},
                      TGoldenCase{"kind0_short_2x", 0, 0, kShort, 2.0},
                      TGoldenCase{"kind3_short_2x", 3, 2, "是否保存？", 2.0},
                      TGoldenCase{"kind1_long_1_5x", 1, 0, kLong, 1.5}),
    [](const ::testing::TestParamInfo<TGoldenCase>& info) { return std::string(info.param.Name); });

}
