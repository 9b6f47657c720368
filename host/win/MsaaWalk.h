#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The test host's screen reader: while the plug-in's dialog runs, a timer of the host reads the
// dialog through MSAA in-process (AccessibleObjectFromWindow), prints and checks its tree, types
// into it, runs 确定's default action, and confirms the message box the same way; a WinEvent hook
// records what is announced. Finish() checks the announcements and reports.
class MsaaWalk {
public:
    MsaaWalk();
    ~MsaaWalk();
    MsaaWalk(const MsaaWalk&) = delete;
    MsaaWalk& operator=(const MsaaWalk&) = delete;

    // Starts the timer on the host's window, before Execute is called.
    void Start(HWND hostWindow);
    // After Execute returned: true when every step and announcement was seen.
    bool Finish();

private:
    static void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD);
    static void CALLBACK Announced(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);
    void Step();
    void Fail(const std::string& what);

    HWND m_host = nullptr;
    HWINEVENTHOOK m_hook = nullptr;
    int m_step = 0;
    int m_ticks = 0;
    std::vector<std::string> m_failures;
    std::vector<std::string> m_events;
};
