/*
 * Implements the desktop helpers by running xdotool, import and other shell commands through popen
 * and parsing their output, and starts the host as a child with posix_spawn. Window lookup lists
 * window ids by class and compares their titles here. The waiting helpers poll every 100 ms until
 * a deadline on the steady clock. Process owns its pid: Wait reaps the child and clears the pid,
 * and the destructor kills and reaps only a pid not yet reaped.
 */
#include "DesktopSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace desktop {

namespace {

// Wraps the text in single quotes for the shell, ending the quote around each quote inside it:
// it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline(double seconds) {
    // Milliseconds are truncated: 0.0015 s gives 1 ms.
    return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

void Pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}

std::string Run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[512];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    // The command's exit status is ignored; only its stdout is returned.
    pclose(pipe);
    return output;
}

// xdotool cannot match Chinese titles (its name search skips them), so windows are listed by
// class and their names compared here.
std::optional<std::string> FindWindow(const std::string& name) {
    // The class pattern "." matches every class, so every visible window is listed.
    std::istringstream ids(Run("xdotool search --onlyvisible --class . 2>/dev/null"));
    std::string id;
    while (ids >> id) {
        std::string title = Run("xdotool getwindowname " + id + " 2>/dev/null");
        // getwindowname ends its output with a newline, which is removed before the exact
        // comparison.
        if (!title.empty() && title.back() == '\n')
            title.pop_back();
        if (title == name)
            return id;
    }
    return std::nullopt;
}

bool WindowExists(const std::string& name) {
    return FindWindow(name).has_value();
}

int CountWindowsOfClass(const std::string& className) {
    // The class name is quoted because it goes through the shell.
    std::istringstream ids(Run("xdotool search --onlyvisible --class " + Quote(className) + " 2>/dev/null"));
    int count = 0;
    for (std::string id; ids >> id;)
        ++count;
    return count;
}

bool WaitUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = Deadline(seconds);
    // The condition is checked before the deadline, so a condition that holds after the last pause
    // still returns true even if the deadline has just passed.
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        Pause();
    }
    return true;
}

std::optional<std::string> WaitForWindow(const std::string& name, double seconds) {
    auto deadline = Deadline(seconds);
    // The do-while form means a zero timeout still looks once.
    do {
        if (auto id = FindWindow(name)) {
            // Give the window its first paint before anyone looks at it or types into it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return id;
        }
        Pause();
    } while (Clock::now() < deadline);
    return std::nullopt;
}

Geometry WindowGeometry(const std::string& window) {
    Geometry g;
    std::string shell = Run("xdotool getwindowgeometry --shell " + window);
    // Fields the format does not match keep Geometry's zero defaults; the WINDOW value is skipped.
    std::sscanf(shell.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &g.x, &g.y, &g.width, &g.height);
    return g;
}

void Type(const std::string& text, int delayMs) {
    Run("xdotool type --delay " + std::to_string(delayMs) + " " + Quote(text));
}

void Keys(const std::string& keys) {
    Run("xdotool key --delay 60 " + keys);
}

void ClickAt(const std::string& window, int x, int y) {
    // The move is relative to the window; xdotool then waits 0.1 s before clicking button 1.
    Run("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
        " sleep 0.1 click 1");
}

void Screenshot(const std::string& pngFile) {
    Run("import -window root " + Quote(pngFile));
}

Process::Process(const std::vector<std::string>& argv, const std::string& stdoutFile) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Without a file, the child keeps this process's stdout.
    if (!stdoutFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // args[0] is taken as a path, not searched for in PATH, because posix_spawn is used rather
    // than posix_spawnp; the strings of argv must live until this call returns.
    const int failed = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + argv.front());
}

Process::~Process() {
    if (m_pid > 0) {
        // A child still running or not yet reaped is killed and then reaped, so no zombie is left.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> Process::Wait(double seconds) {
    auto deadline = Deadline(seconds);
    do {
        int status = 0;
        // WNOHANG lets the loop poll. Once the child is reaped the pid is cleared, so the
        // destructor does not signal it.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            // A death by signal is reported as 128 plus the signal number, as shells do: SIGKILL
            // gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        Pause();
    } while (Clock::now() < deadline);
    return std::nullopt;
}

}
