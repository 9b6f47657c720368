/* Finding a program's window by its title, and telling whether drawing touched it: what the
 * start-up watchers share. */
#pragma once
#include <X11/Xlib.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A mapped top-level window with that title (its _NET_WM_NAME, else WM_NAME), searched one level
 * below the root; 0 when there is none. Its rectangle goes to `where`. */
Window find_window(Display *d, const char *title, XRectangle *where);
int overlaps(const XRectangle *a, const XRectangle *b);

#ifdef __cplusplus
}
#endif
