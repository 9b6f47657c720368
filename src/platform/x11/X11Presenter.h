#pragma once
#include "graphics/TPixelMemory.h"
#include "graphics/Types.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <memory>
#include <vector>

class TBitmap;

namespace platform {

// Puts a window's frames on screen. The frame lives on the server as the window's background
// pixmap, so the server itself repaints whatever gets uncovered and a window that is mapped after
// its first frame shows that frame at once. When the server shares our memory (a local display),
// the form paints straight into a MIT-SHM image that this presenter allocates as pixel memory,
// and a present only tells the server which rectangle to take from it; else frames travel by
// plain XPutImage from wherever their pixels are. Only the dirty rectangle is sent.
class X11Presenter : public TPixelMemory {
public:
    X11Presenter(Display* display, ::Window window);
    ~X11Presenter() override;
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // A shared image of that size; nullptr when the server cannot attach our memory.
    TPixel* Allocate(int width, int height) override;
    void Free(TPixel* pixels) override;

    void Present(const TBitmap& image, const TRect& area);
    bool HasFrame() const { return m_pixmap != 0; }
    // The connection is closing: frees what the server holds for us. Shared images stay readable
    // for the bitmaps painted in them until they are freed; presents do nothing any more.
    void Disconnect();

private:
    struct SharedImage {
        XImage* image = nullptr;
        XShmSegmentInfo segment{};
    };

    void EnsureTarget(int width, int height);
    const SharedImage* SharedImageOf(const TBitmap& image) const;
    void Release(SharedImage& shared);

    Display* m_display;
    ::Window m_window;
    GC m_gc = nullptr;
    Pixmap m_pixmap = 0;
    int m_width = 0, m_height = 0;
    // The segment info must stay where XShmCreateImage saw it: each image keeps a pointer to it.
    std::vector<std::unique_ptr<SharedImage>> m_shared;
    bool m_shmRefused = false;
};

}
