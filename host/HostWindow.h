#pragma once
#include <X11/Xlib.h>

#include <string>
#include <vector>

// The host's main window: plain Xlib, a title and a few lines of text.
class HostWindow {
public:
    // Throws std::runtime_error when no display can be opened.
    HostWindow(const std::string& title, int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    Window Id() const { return m_window; }
    void SetLines(std::vector<std::string> lines);

    enum class Input { Shown, Activate, Quit };
    // Waits for the next event that matters to the host.
    Input WaitInput();
    // Drops clicks and keys that queued up while the plug-in's modal dialog was shown: the host
    // takes no input during a call.
    void DiscardQueuedInput();

private:
    void Paint();
    XFontSet FontSet();

    Display* m_display = nullptr;
    Window m_window = 0;
    GC m_gc = nullptr;
    XFontSet m_fontSet = nullptr;
    bool m_fontSetTried = false;
    Atom m_deleteWindow = 0;
    bool m_shown = false;
    std::vector<std::string> m_lines;
};
