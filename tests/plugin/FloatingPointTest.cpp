// A host that unmasks floating-point exceptions calls Execute, as hosts of classic Windows
// toolchains do (x87 control word 0x1332): the dialog runs with every exception masked, its
// arithmetic on NaNs and infinities does not fault, and the host gets its own words and flags back.
#include "db/TestDatabase.h"
#include "msgbox/ShownMessage.h"
#include "password/StoredPasswordDecoder.h"
#include "plugin/FloatingPointWords.h"
#include "plugin/HostRecords.h"
#include "support/TestDriver.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstring>

namespace {

const char kAccounts[] = "CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014008 TEXT, S014009 TEXT);"
                         "INSERT INTO S014 VALUES ('lina', 'OLD', '', '');";

struct HostState {
    const char* name;
    FloatingPointWords words;
    int raisedFlags;   // masked exception flags the host has raised before the call
    bool byFeenableexcept = false;   // unmasked as C programs do it, with the words above as the result
};

// x87 0x037F and MXCSR 0x1F80 are the defaults: everything masked.
const HostState kHosts[] = {
    {"x87_0x1332", {0x1332, 0x1F80}, 0},
    {"mxcsr_unmasked", {0x037F, 0x1900}, 0},
    {"both_unmasked_with_inexact_raised", {0x1332, 0x1900}, FE_INEXACT},
    {"feenableexcept", {0x0372, 0x1900}, 0, true},
};

class FloatingPointTest : public ::testing::TestWithParam<HostState> {};

TEST_P(FloatingPointTest, ExecuteMasksExceptionsForTheCallAndRestoresTheHostsWords) {
    const HostState& host = GetParam();
    TestDatabase database(kAccounts);
    const std::string connection = database.ConnectionString();
    TPlugExecuteParams params;
    std::memset(&params, 0, sizeof params);
    params.ConnStr = connection.c_str();
    WriteLengthPrefixed(params.UserCode, "lina");

    TestDriver driver;
    FloatingPointWords inside;
    volatile double zero = 0.0;
    volatile long double x87Zero = 0.0L;
    std::string message;
    driver.OnNextModal([&](TCustomForm&) {
        inside = ReadFloatingPointWords();
        // Both units divide by zero; an unmasked exception would end the test here with SIGFPE.
        volatile double sse = zero / zero + 1.0 / zero;
        volatile long double x87 = x87Zero / x87Zero + 1.0L / x87Zero;
        (void)sse;
        (void)x87;
        driver.Type("Fpu-1332");
        driver.PressKey(VK_TAB);
        driver.Type("Fpu-1332");
        driver.Click("xImgOk");
        driver.OnNextModal([&](TCustomForm& form) {
            message = ShownMessage(form);
            driver.Click("btnOK");
        });
    });

    const FloatingPointWords testDefaults = ReadFloatingPointWords();
    if (host.byFeenableexcept)
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    else
        WriteFloatingPointWords(host.words);
    if (host.raisedFlags)
        std::feraiseexcept(host.raisedFlags);
    // As the processor holds them: reserved bits may read otherwise than they were written.
    const FloatingPointWords before = ReadFloatingPointWords();
    const int flagsBefore = std::fetestexcept(FE_ALL_EXCEPT);
    Execute(params);
    const FloatingPointWords after = ReadFloatingPointWords();
    const int flagsAfter = std::fetestexcept(FE_ALL_EXCEPT);
    WriteFloatingPointWords(testDefaults);
    std::feclearexcept(FE_ALL_EXCEPT);

    EXPECT_EQ(before.x87 & kX87AllMasked, host.words.x87 & kX87AllMasked) << std::hex << before.x87;
    EXPECT_EQ(before.mxcsr & kMxcsrDefault, host.words.mxcsr) << std::hex << before.mxcsr;
    EXPECT_EQ(inside.x87 & kX87AllMasked, kX87AllMasked) << std::hex << inside.x87;
    EXPECT_EQ(inside.mxcsr & kMxcsrDefault, kMxcsrDefault) << std::hex << inside.mxcsr;
    EXPECT_EQ(after.x87, before.x87) << std::hex << after.x87;
    EXPECT_EQ(after.mxcsr, before.mxcsr) << std::hex << after.mxcsr;
    EXPECT_EQ(flagsBefore & host.raisedFlags, host.raisedFlags);
    EXPECT_EQ(flagsAfter, flagsBefore) << "the flags our arithmetic raised stay ours";
    EXPECT_EQ(message, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(*database.Scalar("SELECT S014002 FROM S014")), "Fpu-1332");
    EXPECT_FALSE(driver.StepsLeft());
}

INSTANTIATE_TEST_SUITE_P(Hosts, FloatingPointTest, ::testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.name); });

}
