/*
 * Shows a window's contents through a server pixmap set as the window's background. Present copies
 * the dirty part of a bitmap into that pixmap, through MIT-SHM when the bitmap's pixels came from
 * Allocate and through XPutImage otherwise. It then clears that area so the server repaints it
 * from the background. Allocate and Free manage the shared-memory pixel buffers. Disconnect gives
 * back the server resources while the connection lives, and the destructor then unmaps the memory.
 */
#include "platform/x11/X11Presenter.h"

#include "graphics/TBitmap.h"
#include "platform/x11/X11ErrorGuard.h"
#include "text/AnsiString.h"
#include "text/Exception.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

namespace platform {

namespace {

// The bitmap's pixels (0xAARRGGBB, host order) are what a 24- or 32-bit TrueColor ZPixmap holds.
XImage* NewImage(Display* display, char* data, int width, int height) {
    const int screen = DefaultScreen(display);
    // Rows are padded to 32 bits and are width × 4 bytes long, so 800 pixels give 3200 bytes a row
    // with no gaps.
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                 ZPixmap, 0, data, unsigned(width), unsigned(height), 32,
                                 width * int(sizeof(TPixel)));
    if (!image)
        throw Exception(GBK("无法绘制窗口：显示器的像素格式不受支持"));
    return image;
}

// The value shmat returns on failure.
char* const kNoSegment = reinterpret_cast<char*>(-1);

}

X11Presenter::X11Presenter(Display* display, ::Window window) : m_display(display), m_window(window) {
    m_gc = XCreateGC(display, window, 0, nullptr);
    const int screen = DefaultScreen(display);
    const Visual* visual = DefaultVisual(display, screen);
    // Only a visual whose channels sit where 0xAARRGGBB puts them can take the bitmap's pixels as
    // they are.
    if (DefaultDepth(display, screen) < 24 || visual->red_mask != 0xFF0000 || visual->blue_mask != 0xFF)
        throw Exception(GBK("无法绘制窗口：显示器的像素格式不受支持"));
}

X11Presenter::~X11Presenter() {
    Disconnect();
    // Disconnect has already destroyed the images, but each segment is still mapped on our side
    // and is unmapped here.
    for (auto& shared : m_shared)
        shmdt(shared->segment.shmaddr);
}

void X11Presenter::Disconnect() {
    // A second call, including the one from the destructor after the platform's, finds no display
    // and does nothing.
    if (!m_display)
        return;
    for (auto& shared : m_shared) {
        XShmDetach(m_display, &shared->segment);
        // The data pointer is nulled first, or XDestroyImage would free the shared memory as its
        // own.
        shared->image->data = nullptr;
        XDestroyImage(shared->image);
        shared->image = nullptr;
    }
    if (m_pixmap)
        XFreePixmap(m_display, m_pixmap);
    XFreeGC(m_display, m_gc);
    // The sync makes the server act on the detaches and frees before the connection is given up.
    XSync(m_display, False);
    m_display = nullptr;
}

void X11Presenter::EnsureTarget(int width, int height) {
    if (m_pixmap && width == m_width && height == m_height)
        return;
    // The new pixmap becomes the background before the old one is freed, so the window is never
    // left without one.
    const Pixmap old = m_pixmap;
    m_pixmap = XCreatePixmap(m_display, m_window, unsigned(width), unsigned(height),
                             unsigned(DefaultDepth(m_display, DefaultScreen(m_display))));
    XSetWindowBackgroundPixmap(m_display, m_window, m_pixmap);
    if (old)
        XFreePixmap(m_display, old);
    m_width = width;
    m_height = height;
}

TPixel* X11Presenter::Allocate(int width, int height) {
    // nullptr means no shared buffer; once refused, a presenter never tries again.
    if (!m_display || m_shmRefused || !XShmQueryExtension(m_display))
        return nullptr;
    auto shared = std::make_unique<SharedImage>();
    XShmSegmentInfo& segment = shared->segment;
    XImage* image = XShmCreateImage(m_display, DefaultVisual(m_display, DefaultScreen(m_display)),
                                    unsigned(DefaultDepth(m_display, DefaultScreen(m_display))), ZPixmap,
                                    nullptr, &segment, unsigned(width), unsigned(height));
    if (!image)
        return nullptr;
    // The bitmap's rows follow each other without gaps.
    if (image->bytes_per_line != width * int(sizeof(TPixel)) || image->bits_per_pixel != 32) {
        XDestroyImage(image);
        m_shmRefused = true;
        return nullptr;
    }
    // One segment per image, sized by the server's row length: 800 × 600 takes 3200 × 600 =
    // 1,920,000 bytes.
    segment.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(height), IPC_CREAT | 0600);
    if (segment.shmid < 0) {
        XDestroyImage(image);
        return nullptr;
    }
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // The server only reads these pixels.
    segment.readOnly = True;
    // Marked for removal at once: the segment goes away with the last process that detaches it,
    // even if ours ends abruptly.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    // A remote server cannot attach our memory; it answers with an error.
    XSync(m_display, False);
    // Clears any earlier error, so the check after the attach sees only its own.
    TakeOwnX11Error();
    // A failed shmat leaves kNoSegment, and then no attach is tried.
    const bool attached = segment.shmaddr != kNoSegment && XShmAttach(m_display, &segment);
    XSync(m_display, False);
    if (!attached || TakeOwnX11Error() != Success) {
        if (segment.shmaddr != kNoSegment)
            shmdt(segment.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        m_shmRefused = true;
        return nullptr;
    }
    shared->image = image;
    auto* pixels = reinterpret_cast<TPixel*>(segment.shmaddr);
    m_shared.push_back(std::move(shared));
    return pixels;
}

void X11Presenter::Free(TPixel* pixels) {
    const auto found = std::find_if(m_shared.begin(), m_shared.end(), [pixels](const auto& shared) {
        return shared->segment.shmaddr == reinterpret_cast<char*>(pixels);
    });
    // Pointers that did not come from Allocate are ignored.
    if (found == m_shared.end())
        return;
    Release(**found);
    m_shared.erase(found);
}

void X11Presenter::Release(SharedImage& shared) {
    if (m_display && shared.image) {
        XShmDetach(m_display, &shared.segment);
        // The sync makes the server let go of the segment before it is unmapped.
        XSync(m_display, False);
        shared.image->data = nullptr;
        XDestroyImage(shared.image);
    }
    // After Disconnect the image is already gone, and only our mapping remains to undo.
    shmdt(shared.segment.shmaddr);
}

const X11Presenter::SharedImage* X11Presenter::SharedImageOf(const TBitmap& image) const {
    for (const auto& shared : m_shared) {
        // A bitmap goes through shared memory when its first row starts an allocated segment and
        // its size matches the image made for that segment.
        if (shared->image && shared->segment.shmaddr == reinterpret_cast<const char*>(image.ScanLine(0)) &&
            shared->image->width == image.Width() && shared->image->height == image.Height())
            return shared.get();
    }
    return nullptr;
}

void X11Presenter::Present(const TBitmap& image, const TRect& dirty) {
    // The dirty rectangle is clipped to the bitmap: (-10, -10, 50, 50) on a 100×80 bitmap becomes
    // (0, 0, 50, 50).
    const TRect area = dirty.Intersect({0, 0, image.Width(), image.Height()});
    if (!m_display || area.IsEmpty())
        return;
    EnsureTarget(image.Width(), image.Height());
    const unsigned w = unsigned(area.Width()), h = unsigned(area.Height());
    const SharedImage* shared = SharedImageOf(image);
    if (shared) {
        // No completion event is asked for; the XSync below waits instead.
        XShmPutImage(m_display, m_pixmap, m_gc, shared->image, area.Left, area.Top, area.Left, area.Top, w, h, False);
    } else {
        // The bitmap's own pixels, wrapped without a copy; XPutImage only reads them.
        XImage* wrapped = NewImage(m_display, reinterpret_cast<char*>(const_cast<TPixel*>(image.ScanLine(0))),
                                   image.Width(), image.Height());
        XPutImage(m_display, m_pixmap, m_gc, wrapped, area.Left, area.Top, area.Left, area.Top, w, h);
        // Nulled so XDestroyImage leaves the bitmap's pixels alone.
        wrapped->data = nullptr;
        XDestroyImage(wrapped);
    }
    // The window repaints the area from its background pixmap.
    XClearArea(m_display, m_window, area.Left, area.Top, w, h, False);
    // The form paints into the shared memory again next: the server must be done reading it.
    if (shared)
        XSync(m_display, False);
    else
        XFlush(m_display);
}

}
