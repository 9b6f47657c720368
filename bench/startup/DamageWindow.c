/*
 * Finds a viewable top-level window by its title and tests rectangles for overlap. find_window
 * asks the root for its direct children, reads each viewable child's title through title_of and,
 * on a match, copies that child's position and size into the caller's rectangle. overlaps then
 * tells whether another rectangle, such as a damage area, touches that one.
 */
#include "DamageWindow.h"

#include <X11/Xatom.h>

#include <string.h>

/* The window's title, UTF-8 or Latin-1 as set; NULL when it has none. The caller frees it. */
static char *title_of(Display *d, Window w, Atom net_wm_name, Atom utf8) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    /* Asks first for _NET_WM_NAME as UTF8_STRING, at most 256 32-bit units (1024 bytes). A present
       but empty value counts as no title here. */
    if (XGetWindowProperty(d, w, net_wm_name, 0, 256, False, utf8, &type, &format, &count, &after, &data) ==
            Success && data && count)
        return (char *)data;
    if (data)
        XFree(data);
    /* Cleared so the second read is judged only on what that read returns. */
    data = NULL;
    /* WM_NAME of any type is the fallback, and its bytes are returned as they are. */
    if (XGetWindowProperty(d, w, XA_WM_NAME, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success && data)
        return (char *)data;
    return NULL;
}

/* A mapped top-level window with that title, searched one level below the root. */
Window find_window(Display *d, const char *title, XRectangle *where) {
    Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Window root_return, parent, *children = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root_return, &parent, &children, &n))
        return 0;
    /* XQueryTree lists children from bottom to top of the stacking order, so walking backwards
       meets the topmost match first, and the loop stops there. */
    for (unsigned int i = n; i-- > 0 && !found;) {
        XWindowAttributes a;
        /* Windows whose attributes cannot be read, or that are not viewable, are skipped. */
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable)
            continue;
        char *name = title_of(d, children[i], net_wm_name, utf8);
        if (name && strcmp(name, title) == 0) {
            found = children[i];
            where->x = (short)a.x;
            where->y = (short)a.y;
            where->width = (unsigned short)a.width;
            where->height = (unsigned short)a.height;
        }
        if (name)
            XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}

int overlaps(const XRectangle *a, const XRectangle *b) {
    /* Edges are half-open, so rectangles that only touch do not overlap: a at x 0 width 10 and b
       at x 10 give 10 < 10, which is false. */
    return a->x < b->x + b->width && b->x < a->x + a->width && a->y < b->y + b->height && b->y < a->y + a->height;
}
