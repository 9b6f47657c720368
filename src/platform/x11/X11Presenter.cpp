#include "platform/x11/X11Presenter.h"

#include "graphics/TBitmap.h"
#include "platform/x11/X11ErrorGuard.h"
#include "text/AnsiString.h"
#include "text/Exception.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace platform {

namespace {

// The bitmap's pixels (0xAARRGGBB, host order) are what a 24- or 32-bit TrueColor ZPixmap holds.
XImage* NewImage(Display* display, char* data, int width, int height) {
    const int screen = DefaultScreen(display);
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                 ZPixmap, 0, data, unsigned(width), unsigned(height), 32,
                                 width * int(sizeof(TPixel)));
    if (!image)
        throw Exception(GBK("无法绘制窗口：显示器的像素格式不受支持"));
    return image;
}

}

X11Presenter::X11Presenter(Display* display, ::Window window) : m_display(display), m_window(window) {
    m_gc = XCreateGC(display, window, 0, nullptr);
    const int screen = DefaultScreen(display);
    const Visual* visual = DefaultVisual(display, screen);
    if (DefaultDepth(display, screen) < 24 || visual->red_mask != 0xFF0000 || visual->blue_mask != 0xFF)
        throw Exception(GBK("无法绘制窗口：显示器的像素格式不受支持"));
}

X11Presenter::~X11Presenter() {
    ReleaseSharedImage();
    if (m_pixmap)
        XFreePixmap(m_display, m_pixmap);
    XFreeGC(m_display, m_gc);
}

void X11Presenter::EnsureTarget(int width, int height) {
    if (m_pixmap && width == m_width && height == m_height)
        return;
    const Pixmap old = m_pixmap;
    m_pixmap = XCreatePixmap(m_display, m_window, unsigned(width), unsigned(height),
                             unsigned(DefaultDepth(m_display, DefaultScreen(m_display))));
    XSetWindowBackgroundPixmap(m_display, m_window, m_pixmap);
    if (old)
        XFreePixmap(m_display, old);
    m_width = width;
    m_height = height;
    ReleaseSharedImage();
}

bool X11Presenter::EnsureSharedImage(int width, int height) {
    if (m_shared)
        return true;
    if (m_shmRefused || !XShmQueryExtension(m_display))
        return false;
    m_shmRefused = true;
    m_shared = XShmCreateImage(m_display, DefaultVisual(m_display, DefaultScreen(m_display)),
                               unsigned(DefaultDepth(m_display, DefaultScreen(m_display))), ZPixmap,
                               nullptr, &m_segment, unsigned(width), unsigned(height));
    if (!m_shared)
        return false;
    m_segment.shmid = shmget(IPC_PRIVATE, std::size_t(m_shared->bytes_per_line) * std::size_t(height),
                             IPC_CREAT | 0600);
    if (m_segment.shmid < 0) {
        XDestroyImage(m_shared);
        m_shared = nullptr;
        return false;
    }
    m_segment.shmaddr = m_shared->data = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
    m_segment.readOnly = True;
    // Marked for removal at once: the segment goes away with the last process that detaches it,
    // even if ours ends abruptly.
    shmctl(m_segment.shmid, IPC_RMID, nullptr);
    // A remote server cannot attach our memory; it answers with an error.
    XSync(m_display, False);
    TakeOwnX11Error();
    const bool attached = m_segment.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(m_display, &m_segment);
    XSync(m_display, False);
    if (!attached || TakeOwnX11Error() != Success) {
        if (m_segment.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(m_segment.shmaddr);
        m_shared->data = nullptr;
        XDestroyImage(m_shared);
        m_shared = nullptr;
        return false;
    }
    m_shmRefused = false;
    return true;
}

void X11Presenter::ReleaseSharedImage() {
    if (!m_shared)
        return;
    XShmDetach(m_display, &m_segment);
    XSync(m_display, False);
    shmdt(m_segment.shmaddr);
    m_shared->data = nullptr;
    XDestroyImage(m_shared);
    m_shared = nullptr;
}

void X11Presenter::Present(const TBitmap& image, const TRect& dirty) {
    const TRect area = dirty.Intersect({0, 0, image.Width(), image.Height()});
    if (area.IsEmpty())
        return;
    EnsureTarget(image.Width(), image.Height());
    const unsigned w = unsigned(area.Width()), h = unsigned(area.Height());
    if (EnsureSharedImage(image.Width(), image.Height())) {
        for (int y = area.Top; y < area.Bottom; ++y)
            std::memcpy(m_shared->data + std::ptrdiff_t(y) * m_shared->bytes_per_line + area.Left * 4,
                        image.ScanLine(y) + area.Left, std::size_t(area.Width()) * sizeof(TPixel));
        XShmPutImage(m_display, m_pixmap, m_gc, m_shared, area.Left, area.Top, area.Left, area.Top, w, h, False);
    } else {
        // The bitmap's own pixels, wrapped without a copy; XPutImage only reads them.
        XImage* wrapped = NewImage(m_display, reinterpret_cast<char*>(const_cast<TPixel*>(image.ScanLine(0))),
                                   image.Width(), image.Height());
        XPutImage(m_display, m_pixmap, m_gc, wrapped, area.Left, area.Top, area.Left, area.Top, w, h);
        wrapped->data = nullptr;
        XDestroyImage(wrapped);
    }
    XClearArea(m_display, m_window, area.Left, area.Top, w, h, False);
    // The shared memory is written again at the next present: the server must be done reading.
    if (m_shared)
        XSync(m_display, False);
    else
        XFlush(m_display);
}

}
