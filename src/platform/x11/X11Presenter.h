#pragma once
#include "graphics/Types.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

class TBitmap;

namespace platform {

// Puts a window's frames on screen. The frame lives on the server as the window's background
// pixmap, so the server itself repaints whatever gets uncovered and a window that is mapped after
// its first frame shows that frame at once. Frames travel by MIT-SHM when the server shares our
// memory (a local display), else by plain XPutImage; only the dirty rectangle is sent.
class X11Presenter {
public:
    X11Presenter(Display* display, ::Window window);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    void Present(const TBitmap& image, const TRect& area);
    bool HasFrame() const { return m_pixmap != 0; }

private:
    void EnsureTarget(int width, int height);
    bool EnsureSharedImage(int width, int height);
    void ReleaseSharedImage();

    Display* m_display;
    ::Window m_window;
    GC m_gc = nullptr;
    Pixmap m_pixmap = 0;
    int m_width = 0, m_height = 0;
    XImage* m_shared = nullptr;
    XShmSegmentInfo m_segment{};
    bool m_shmRefused = false;
};

}
