#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The test host's main window: a plain overlapped window showing lines of text. Enter or a click
// asks for a call of the plug-in; Esc or closing the window quits.
class HostFrame {
public:
    enum class Input { Shown, Activate, Quit };

    HostFrame(const std::string& title, int width, int height);
    ~HostFrame();
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;

    HWND Handle() const { return m_hwnd; }
    void SetLines(std::vector<std::string> lines);
    // Runs the message loop until the next input the host acts on.
    Input WaitInput();
    // Drops keys and clicks that were queued while the plug-in's dialog was up.
    void DiscardQueuedInput();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    HWND m_hwnd = nullptr;
    std::vector<std::string> m_lines;
    bool m_shownReported = false;
};
