// Linked into every test program that drives real windows: a test that hangs there (a modal loop
// waiting for input that never comes) stops the program after a time-out, with a message naming
// the test, instead of waiting for the test runner's time-out of the whole program.
// PE_TEST_WATCHDOG=<seconds> changes the time-out; 0 turns the watchdog off.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kDefaultSeconds = 120;
constexpr int kExitCode = 3;   // apart from a failed test's 1

// Written before each test and read by the signal handler, which may only call async-signal-safe
// functions: the message is ready to write.
char g_message[512];
std::size_t g_messageLength = 0;

void OnAlarm(int) {
    (void)!write(STDERR_FILENO, g_message, g_messageLength);
    _exit(kExitCode);
}

unsigned TimeoutSeconds() {
    const char* value = std::getenv("PE_TEST_WATCHDOG");
    return value && *value ? unsigned(std::strtoul(value, nullptr, 10)) : kDefaultSeconds;
}

class TWatchdog : public testing::EmptyTestEventListener {
public:
    TWatchdog() : m_seconds(TimeoutSeconds()) {
        struct sigaction action = {};
        action.sa_handler = OnAlarm;
        sigemptyset(&action.sa_mask);
        sigaction(SIGALRM, &action, nullptr);
    }

    void OnTestStart(const testing::TestInfo& test) override {
        if (m_seconds == 0)
            return;
        const int length = std::snprintf(g_message, sizeof g_message,
                                         "\nwatchdog: %s.%s did not finish within %u s; the test program stops.\n",
                                         test.test_suite_name(), test.name(), m_seconds);
        g_messageLength = std::min(sizeof g_message - 1, std::size_t(std::max(length, 0)));
        alarm(m_seconds);
    }
    void OnTestEnd(const testing::TestInfo&) override { alarm(0); }

private:
    unsigned m_seconds;
};

[[maybe_unused]] const bool g_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new TWatchdog);
    return true;
}();

}
