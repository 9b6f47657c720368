// Runs on a private X server with a window manager (scripts/with-display): input through
// xdotool, the pointer's shape read back through XFixes.
// Before Xlib, whose None and Bool macros break GoogleTest's headers.
#include "platform/PlatformConformance.h"

#include "platform/x11/X11Platform.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

namespace {

unsigned FontCursorOf(platform::CursorKind kind) {
    switch (kind) {
    case platform::CursorKind::HandPoint: return XC_hand2;
    case platform::CursorKind::Drag: return XC_fleur;
    case platform::CursorKind::IBeam: return XC_xterm;
    case platform::CursorKind::Wait: return XC_watch;
    case platform::CursorKind::Default: return XC_left_ptr;
    }
    return XC_X_cursor;
}

// What another client sees: the shape under the pointer, compared with the font cursor the shape
// should be, shown by a window of the probe's own.
class X11Probe {
public:
    X11Probe() : m_viewer(XOpenDisplay(nullptr)) {
        int event = 0, error = 0;
        m_fixes = m_viewer && XFixesQueryExtension(m_viewer, &event, &error);
        if (!m_viewer)
            return;
        // Out of the window manager's hands, so it stays where it is put.
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        m_reference = XCreateWindow(m_viewer, DefaultRootWindow(m_viewer), 700, 500, 40, 40, 0, CopyFromParent,
                                    InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    }
    ~X11Probe() {
        if (!m_viewer)
            return;
        for (::Cursor cursor : m_cursors)
            XFreeCursor(m_viewer, cursor);
        XDestroyWindow(m_viewer, m_reference);
        XCloseDisplay(m_viewer);
    }

    platform::Platform& Desktop() { return m_desktop; }

    // In the background, so that the backend reads each key while xdotool's remapping of a spare
    // key for a character the keyboard lacks (Chinese) still holds.
    void Type(platform::Window&, const std::string& utf8) {
        std::string keys;
        for (char c : utf8)
            keys += c == '\t' ? std::string("'; xdotool key Tab; xdotool type --delay 100 '")
                    : c == '\r' ? std::string("'; xdotool key Return; xdotool type --delay 100 '")
                                : std::string(1, c);
        Shell("(xdotool type --delay 100 '" + keys + "') &");
    }

    void Click(platform::Window& window, int x, int y) {
        const TRect bounds = window.Bounds();
        Shell("xdotool mousemove " + std::to_string(bounds.Left + x) + " " + std::to_string(bounds.Top + y) +
              " click 1");
    }

    // Asked again until the deadline: under load the window manager may place or map the window
    // after the backend reported it active.
    bool ShowsCursor(platform::Window& window, platform::CursorKind kind) {
        if (!m_fixes)
            return false;
        ::Cursor expected = XCreateFontCursor(m_viewer, FontCursorOf(kind));
        m_cursors.push_back(expected);
        XDefineCursor(m_viewer, m_reference, expected);
        XMapRaised(m_viewer, m_reference);
        XSync(m_viewer, False);
        const std::vector<unsigned long> wanted = ImageAt(710, 510);
        XUnmapWindow(m_viewer, m_reference);
        XSync(m_viewer, False);
        const TRect bounds = window.Bounds();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        std::vector<unsigned long> shown;
        do
            shown = ImageAt(bounds.Left + 10, bounds.Top + 10);
        while (shown != wanted && std::chrono::steady_clock::now() < deadline);
        return !wanted.empty() && shown == wanted;
    }

private:
    static void Shell(const std::string& command) {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The pointer's image (size, hot spot and pixels) with the pointer at (x, y) on the screen.
    std::vector<unsigned long> ImageAt(int x, int y) {
        Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
        // Our own window's cursor is set when the backend's requests reach the server.
        m_desktop.PollEvent(m_ignored);
        XSync(m_viewer, False);
        std::vector<unsigned long> image;
        if (XFixesCursorImage* cursor = XFixesGetCursorImage(m_viewer)) {
            image = {cursor->width, cursor->height, cursor->xhot, cursor->yhot};
            image.insert(image.end(), cursor->pixels, cursor->pixels + cursor->width * cursor->height);
            XFree(cursor);
        }
        return image;
    }

    platform::X11Platform m_desktop;
    Display* m_viewer;
    bool m_fixes = false;
    ::Window m_reference = 0;
    std::vector<::Cursor> m_cursors;
    platform::Event m_ignored;
};

}

INSTANTIATE_TYPED_TEST_SUITE_P(X11, PlatformConformance, X11Probe);
