/*
 * Wraps one X11 top-level window on its own display connection: it shows lines of text and turns
 * events into Shown, Activate or Quit. SetLines replaces the text and redraws at once; WaitInput
 * blocks for the next meaningful event and repaints on exposure. DiscardQueuedInput drops clicks
 * and keys already queued, so they cannot trigger a later Activate or Quit. The destructor
 * releases the font set, GC, window and connection in that order.
 */
#include "HostWindow.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <stdexcept>

HostWindow::HostWindow(const std::string& title, int width, int height) {
    m_display = XOpenDisplay(nullptr);
    if (!m_display) throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    int screen = DefaultScreen(m_display);
    m_window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 40, 40, unsigned(width),
                                   unsigned(height), 1, BlackPixel(m_display, screen), 0xECE9D8);
    Xutf8SetWMProperties(m_display, m_window, title.c_str(), title.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
    // Registering WM_DELETE_WINDOW makes a window manager send a ClientMessage on close instead of
    // dropping the connection; WaitInput turns that message into Quit.
    m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(m_display, m_window, &m_deleteWindow, 1);
    XSelectInput(m_display, m_window, ExposureMask | ButtonPressMask | KeyPressMask | StructureNotifyMask);
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    XSetForeground(m_display, m_gc, BlackPixel(m_display, screen));
    XMapWindow(m_display, m_window);
    // Flushes so the map request reaches the server before the first event is awaited.
    XFlush(m_display);
}

HostWindow::~HostWindow() {
    // The font set exists only if a non-ASCII line was painted.
    if (m_fontSet) XFreeFontSet(m_display, m_fontSet);
    XFreeGC(m_display, m_gc);
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
}

void HostWindow::SetLines(std::vector<std::string> lines) {
    m_lines = std::move(lines);
    // XClearWindow generates no Expose here, so Paint redraws directly.
    XClearWindow(m_display, m_window);
    Paint();
    XFlush(m_display);
}

namespace {

bool IsAscii(const std::string& line) {
    for (char c : line)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}

// ASCII lines are drawn in the server's default font, which costs nothing; the font set that
// draws Chinese (slow to make: it lists fonts for every charset of the locale) is made when a
// line first needs it.
XFontSet HostWindow::FontSet() {
    // m_fontSetTried stops a failed creation from being retried on every paint. A null result
    // makes Paint fall back to XDrawString with the default font.
    if (m_fontSet || m_fontSetTried) return m_fontSet;
    m_fontSetTried = true;
    char** missing = nullptr;
    int missingCount = 0;
    char* fallback = nullptr;
    m_fontSet = XCreateFontSet(m_display, "-*-*-medium-r-normal--16-*-*-*-*-*-*-*,fixed", &missing,
                               &missingCount, &fallback);
    // Charsets without a font are only reported; the partial font set is still kept and used.
    if (missing) XFreeStringList(missing);
    return m_fontSet;
}

void HostWindow::Paint() {
    // The first baseline is at 30 and each line adds 22, so the third lies at 74.
    int y = 30;
    for (const std::string& line : m_lines) {
        XFontSet fontSet = IsAscii(line) ? nullptr : FontSet();
        if (fontSet)
            Xutf8DrawString(m_display, m_window, fontSet, m_gc, 16, y, line.c_str(), int(line.size()));
        else
            XDrawString(m_display, m_window, m_gc, 16, y, line.c_str(), int(line.size()));
        y += 22;
    }
}

HostWindow::Input HostWindow::WaitInput() {
    for (;;) {
        XEvent event;
        XNextEvent(m_display, &event);
        switch (event.type) {
        case Expose:
            // Only the last Expose of a series (count 0) paints, since Paint redraws every line
            // whatever the exposed area.
            if (event.xexpose.count == 0) {
                Paint();
                XFlush(m_display);
            }
            // The first Expose reports Shown even if it was not the last of its series; the
            // remaining ones stay queued for later calls.
            if (!m_shown) {
                m_shown = true;
                return Input::Shown;
            }
            break;
        case ButtonPress:
            if (event.xbutton.button == Button1) return Input::Activate;
            break;
        case KeyPress: {
            // Index 0 gives the unshifted keysym, so Shift+q also quits.
            KeySym key = XLookupKeysym(&event.xkey, 0);
            if (key == XK_Return || key == XK_KP_Enter) return Input::Activate;
            if (key == XK_Escape || key == XK_q) return Input::Quit;
            break;
        }
        case ClientMessage:
            if (Atom(event.xclient.data.l[0]) == m_deleteWindow) return Input::Quit;
            break;
        default:
            break;
        }
    }
}

void HostWindow::DiscardQueuedInput() {
    // XSync first pulls every event the server already sent into the queue. Only button and key
    // events of this window are removed, so Expose still reaches WaitInput.
    XSync(m_display, False);
    XEvent event;
    while (XCheckWindowEvent(m_display, m_window, ButtonPressMask | KeyPressMask, &event)) {
    }
}
