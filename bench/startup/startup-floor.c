/* The floor of the dialog's start: a bare Xlib program that shows the same picture as the
 * plug-in's dialog and nothing more. It decodes the dialog's golden PNG with libpng, draws the
 * title with FreeType into it, and puts it into a window titled like the dialog through
 * XShmPutImage, then waits to be ended. What the host with the plug-in needs beyond this is the
 * price of the toolkit, the skin and the database.
 *
 *   startup-floor PICTURE.png FONT_FILE
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const char kTitle[] = "\xe5\xaf\x86\xe7\xa0\x81\xe4\xbf\xae\xe6\x94\xb9"; /* 密码修改 */
static const unsigned kTitleChars[] = {0x5BC6, 0x7801, 0x4FEE, 0x6539};

/* The picture's pixels (0xAARRGGBB) in a shared image of its size. */
static XImage *load_png(Display *d, XShmSegmentInfo *segment, const char *path) {
    png_image picture;
    memset(&picture, 0, sizeof picture);
    picture.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&picture, path))
        return NULL;
    picture.format = PNG_FORMAT_BGRA;
    const int screen = DefaultScreen(d);
    XImage *image = XShmCreateImage(d, DefaultVisual(d, screen), (unsigned)DefaultDepth(d, screen), ZPixmap,
                                    NULL, segment, picture.width, picture.height);
    segment->shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * picture.height, IPC_CREAT | 0600);
    segment->shmaddr = image->data = shmat(segment->shmid, NULL, 0);
    segment->readOnly = True;
    shmctl(segment->shmid, IPC_RMID, NULL);
    if (!png_image_finish_read(&picture, NULL, image->data, image->bytes_per_line, NULL))
        return NULL;
    return image;
}

/* The title in white at the top left, where the dialog's caption is. */
static int draw_title(const char *font_file, unsigned *pixels, int width, int height) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, font_file, 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, 12))
        return 0;
    int pen = 8;
    for (size_t i = 0; i < sizeof kTitleChars / sizeof kTitleChars[0]; ++i) {
        if (FT_Load_Char(face, kTitleChars[i], FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            return 0;
        const FT_Bitmap *glyph = &face->glyph->bitmap;
        for (unsigned y = 0; y < glyph->rows; ++y)
            for (unsigned x = 0; x < glyph->width; ++x) {
                const int px = pen + face->glyph->bitmap_left + (int)x, py = 18 - face->glyph->bitmap_top + (int)y;
                if (px < width && py >= 0 && py < height && (glyph->buffer[y * glyph->pitch + x / 8] & (0x80 >> (x % 8))))
                    pixels[py * width + px] = 0xFFFFFF;
            }
        pen += (int)(face->glyph->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 1;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s PICTURE.png FONT_FILE\n", argv[0]);
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d || !XShmQueryExtension(d)) {
        fprintf(stderr, "startup-floor: no display with MIT-SHM\n");
        return 1;
    }
    const int screen = DefaultScreen(d);
    XShmSegmentInfo segment;
    XImage *image = load_png(d, &segment, argv[1]);
    if (!image || !draw_title(argv[2], (unsigned *)image->data, image->width, image->height)) {
        fprintf(stderr, "startup-floor: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    const int width = image->width, height = image->height;
    XShmAttach(d, &segment);

    Window window = XCreateSimpleWindow(d, RootWindow(d, screen), 100, 100, (unsigned)width, (unsigned)height,
                                        0, 0, 0);
    XChangeProperty(d, window, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, (const unsigned char *)kTitle, (int)strlen(kTitle));
    XSelectInput(d, window, ExposureMask);
    XMapWindow(d, window);
    GC gc = XCreateGC(d, window, 0, NULL);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == Expose && e.xexpose.count == 0) {
            XShmPutImage(d, window, gc, image, 0, 0, 0, 0, (unsigned)width, (unsigned)height, False);
            XSync(d, False);
        }
    }
}
