// The watchdog of the real-window tests stops a test that hangs on a real window after its
// time-out, with a message that names the test.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(Watchdog, StopsATestThatHangsOnARealWindowAndNamesIt) {
    // timeout(1) bounds the probe should the watchdog fail to.
    const std::string command = std::string("PE_TEST_WATCHDOG=2 timeout -k 5 30 ") + HANGING_PROBE + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 3) << output;
    EXPECT_NE(output.find("watchdog: HangingProbe.WaitsForInputThatNeverComes did not finish within 2 s"),
              std::string::npos)
        << output;
}

}
