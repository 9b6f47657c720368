/*
 * Creates and drives one X11 window for the toolkit. The constructor creates the server window and
 * its presenter, sets the window-manager hints and registers the window with the platform. Show,
 * Present and the platform's Mapped call then move the window through shown, mapped and viewable,
 * and pointer grabs, focus and text input follow those states. Most methods do nothing once
 * m_platform is null.
 */
#include "platform/x11/X11Window.h"

#include "graphics/DeviceScale.h"
#include "graphics/TBitmap.h"
#include "platform/x11/X11Platform.h"
#include "platform/x11/X11Title.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask |
                            StructureNotifyMask | ExposureMask;

}

X11Window::X11Window(X11Platform& platform, WindowKind kind, NativeHandle owner, std::uint64_t serial)
    : m_platform(&platform),
      m_display(platform.Connection()),
      m_kind(kind),
      m_owner(owner),
      m_serial(serial),
      m_scale(platform.Scale()) {
    XSetWindowAttributes attributes{};
    // No background: the server leaves the window's contents alone until the presenter installs
    // its frame.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.event_mask = kEventMask;
    // Popups bypass the window manager, and save_under asks the server to keep what they cover.
    attributes.override_redirect = kind == WindowKind::Popup ? True : False;
    attributes.save_under = kind == WindowKind::Popup ? True : False;
    // The window starts at 1x1 at the origin; SetBounds gives it its real place and size.
    m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, CopyFromParent,
                             InputOutput, CopyFromParent,
                             CWBackPixmap | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWSaveUnder,
                             &attributes);
    m_bounds = {0, 0, 1, 1};
    // If the presenter cannot be built, the server window is destroyed before the exception goes
    // on, so it does not outlive the failed constructor.
    try {
        m_presenter = std::make_unique<X11Presenter>(m_display, m_window);
    } catch (...) {
        XDestroyWindow(m_display, m_window);
        throw;
    }
    SetHints();
    XFlush(m_display);
    // The window is registered only after every step succeeded, so the platform never looks up a
    // half-built window.
    platform.m_windows[m_window] = this;
}

X11Window::~X11Window() {
    // Once the platform is gone, nothing on the server is released here.
    if (!m_platform)
        return;
    // A popup holds a pointer grab while viewable, and a capture holds one too. Either is released
    // before the window goes.
    if (m_captured || (m_kind == WindowKind::Popup && m_viewable))
        XUngrabPointer(m_display, CurrentTime);
    m_platform->Forget(*this);
    // The presenter is freed before the window it presents into is destroyed.
    m_presenter.reset();
    XDestroyWindow(m_display, m_window);
    XFlush(m_display);
}

void X11Window::SetHints() {
    const X11Atoms& atoms = m_platform->Atoms();
    // No decorations: the form draws its own frame.
    const long motif[5] = {2, 0, 0, 0, 0};
    XChangeProperty(m_display, m_window, atoms._MOTIF_WM_HINTS, atoms._MOTIF_WM_HINTS, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    const Atom type = m_kind == WindowKind::Popup ? atoms._NET_WM_WINDOW_TYPE_DROPDOWN_MENU
                                                  : atoms._NET_WM_WINDOW_TYPE_DIALOG;
    XChangeProperty(m_display, m_window, atoms._NET_WM_WINDOW_TYPE, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    // The pid is held in a long because Xlib takes format-32 property data as longs.
    const long pid = getpid();
    XChangeProperty(m_display, m_window, atoms._NET_WM_PID, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    XClassHint classHint{const_cast<char*>("passwordedit"), const_cast<char*>("Passwordedit")};
    XSetClassHint(m_display, m_window, &classHint);
    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    XSetWMHints(m_display, m_window, &wmHints);
    // With WM_DELETE_WINDOW, the window manager asks us to close instead of killing the
    // connection.
    Atom protocols[] = {atoms.WM_DELETE_WINDOW};
    XSetWMProtocols(m_display, m_window, protocols, 1);
    if (m_owner) {
        // Stays above its owner; a stale owner handle only costs an ignored error.
        XSetTransientForHint(m_display, m_window, ::Window(m_owner));
        // An owned window is its owner's modal dialog: the toolkit's forms with an owner are.
        const Atom state[] = {atoms._NET_WM_STATE_MODAL, atoms._NET_WM_STATE_SKIP_TASKBAR};
        XChangeProperty(m_display, m_window, atoms._NET_WM_STATE, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(state), 2);
    }
}

void X11Window::SetTitle(const std::string& utf8) {
    if (!m_platform)
        return;
    const X11Atoms& atoms = m_platform->Atoms();
    // Both names are set: _NET_WM_NAME as UTF-8, and WM_NAME as compound text for readers of the
    // older property.
    XChangeProperty(m_display, m_window, atoms._NET_WM_NAME, atoms.UTF8_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    const std::string compound = CompoundTextOf(utf8);
    XChangeProperty(m_display, m_window, XA_WM_NAME, atoms.COMPOUND_TEXT, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(compound.data()), int(compound.size()));
    XFlush(m_display);
}

void X11Window::SetSizeHints(const TRect& bounds) {
    // Placed where the toolkit puts it and sized by it alone.
    XSizeHints hints{};
    // Minimum and maximum equal the size, so the window manager cannot resize the window.
    // StaticGravity makes x and y place the window itself rather than a frame around it.
    hints.flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = bounds.Left;
    hints.y = bounds.Top;
    hints.width = hints.min_width = hints.max_width = bounds.Width();
    hints.height = hints.min_height = hints.max_height = bounds.Height();
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(m_display, m_window, &hints);
}

void X11Window::SetBounds(const TRect& screenRect) {
    if (!m_platform)
        return;
    // Width and height are at least 1, since X windows cannot be empty. Bounds are compared in
    // units, so setting the same bounds again sends nothing.
    const TRect bounds = ::Bounds(screenRect.Left, screenRect.Top, std::max(1, screenRect.Width()),
                                  std::max(1, screenRect.Height()));
    if (bounds == m_bounds)
        return;
    // Units are converted to device pixels with the scale read at construction.
    const TRect pixels = DeviceScale::BoundsToPixels(bounds, m_scale);
    SetSizeHints(pixels);
    XMoveResizeWindow(m_display, m_window, pixels.Left, pixels.Top, unsigned(pixels.Width()),
                      unsigned(pixels.Height()));
    XFlush(m_display);
    m_bounds = bounds;
}

TRect X11Window::Bounds() const {
    return m_bounds;
}

void X11Window::Show() {
    if (m_shown || !m_platform)
        return;
    // The window counts as shown from here on, even while its map waits for a first frame.
    m_shown = true;
    // Mapped once its first frame is in place, so the first thing on screen is the finished
    // window; the platform maps it before it waits if no frame came.
    if (m_presenter->HasFrame())
        MapIfPending();
}

void X11Window::MapIfPending() {
    if (!m_shown || m_mapped || !m_platform)
        return;
    // m_mapped records the request; m_viewable waits for the server's report.
    m_mapped = true;
    XMapRaised(m_display, m_window);
    XFlush(m_display);
}

void X11Window::Mapped() {
    m_viewable = true;
    if (!m_shown)
        return;
    // A popup grabs the pointer to learn of clicks outside it; a dialog takes the keyboard focus.
    if (m_kind == WindowKind::Popup)
        GrabPointer();
    else
        Activate();
}

void X11Window::Activate() {
    // Focus can only be set on a viewable window; XSetInputFocus on one that is not fails with
    // BadMatch.
    if (!m_platform || !m_viewable)
        return;
    XRaiseWindow(m_display, m_window);
    // Asked of the window manager, which keeps its stacking and focus in step, and done
    // directly, which is all there is without one.
    m_platform->RequestActivation(m_window);
    XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    XFlush(m_display);
}

void X11Window::Hide() {
    if (!m_shown || !m_platform)
        return;
    m_shown = false;
    // The grab is released only when one was taken, that is, on a viewable popup.
    if (m_kind == WindowKind::Popup && m_viewable)
        XUngrabPointer(m_display, CurrentTime);
    if (m_textInput)
        StopTextInput();
    if (m_mapped) {
        // Both flags are cleared, so a later Show maps the window again and Mapped grants focus or
        // grab anew.
        m_mapped = m_viewable = false;
        XUnmapWindow(m_display, m_window);
        XFlush(m_display);
    }
    m_platform->WindowHidden(*this);
}

void X11Window::Present(const TBitmap& image, const TRect* dirty) {
    // Empty images are ignored.
    if (!m_platform || image.Width() <= 0 || image.Height() <= 0)
        return;
    m_presenter->Present(image, dirty ? *dirty : TRect{0, 0, image.Width(), image.Height()});
    // The first frame maps a window that was shown before it arrived.
    MapIfPending();
}

void X11Window::SetCursor(CursorKind cursor) {
    if (!m_platform)
        return;
    XDefineCursor(m_display, m_window, m_platform->CursorOf(cursor));
    XFlush(m_display);
}

void X11Window::GrabPointer() {
    // Clicks outside our windows come to us too, as presses outside the grabbing window.
    XGrabPointer(m_display, m_window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                 GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XFlush(m_display);
}

void X11Window::CaptureMouse(bool capture) {
    if (!m_platform || capture == m_captured)
        return;
    m_captured = capture;
    // While the window is not viewable, only the wanted state is recorded, and no grab is taken.
    if (!m_viewable)
        return;
    if (capture) {
        // With owner_events False, every pointer event goes to this window while the mouse is
        // captured.
        XGrabPointer(m_display, m_window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        XFlush(m_display);
    } else {
        XUngrabPointer(m_display, CurrentTime);
        // Ungrabbing also ends a popup's grab, so the platform is asked to restore it.
        m_platform->RestorePopupGrab();
    }
}

void X11Window::StartTextInput(const TRect& caret, bool composed) {
    if (!m_platform)
        return;
    // The flags are kept so that Hide can stop text input and the platform can read the mode back.
    m_textInput = true;
    m_composed = composed;
    m_platform->StartTextInput(*this, caret, composed);
}

void X11Window::StopTextInput() {
    // Nothing happens when text input was not started, so the call from Hide and explicit calls do
    // not notify the platform twice.
    if (!m_platform || !m_textInput)
        return;
    m_textInput = m_composed = false;
    m_platform->StopTextInput(*this);
}

}
