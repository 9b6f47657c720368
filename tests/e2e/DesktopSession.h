#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// Drives the real desktop of the test's X server (DISPLAY) through xdotool, and the host program
// as a child process.
namespace desktop {

// Runs a shell command and returns what it printed on stdout.
std::string Run(const std::string& command);

// The id of a visible window whose name matches `name`, waiting up to `seconds`; nothing when
// none appears.
std::optional<std::string> WaitForWindow(const std::string& name, double seconds = 15);
// Whether a visible window of that name exists now.
bool WindowExists(const std::string& name);
// The number of visible windows of a window class (popups included).
int CountWindowsOfClass(const std::string& className);
// Waits until `condition` holds, asking again every tenth of a second; false when it still did
// not after `seconds`.
bool WaitUntil(const std::function<bool()>& condition, double seconds = 5);

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};
Geometry WindowGeometry(const std::string& window);

// Types with `delayMs` between keys. xdotool types a character that the keyboard map lacks
// (Chinese) by remapping a spare key for it; Wine looks the character up when the program takes
// the key, by then possibly through the next remapping, so such text needs a longer delay.
void Type(const std::string& text, int delayMs = 40);
void Keys(const std::string& keys);                     // e.g. "Tab", "Return", "Tab Down"
void ClickAt(const std::string& window, int x, int y);  // window coordinates, left button
void Screenshot(const std::string& pngFile);

// A child process; killed on destruction if it is still running. Its standard output goes to
// `stdoutFile` when one is named.
class Process {
public:
    explicit Process(const std::vector<std::string>& argv, const std::string& stdoutFile = "");
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit status once the process ended within `seconds`, or nothing.
    std::optional<int> Wait(double seconds = 15);
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

}
