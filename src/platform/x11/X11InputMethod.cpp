/*
 * Holds one XIM connection and one input context per window, for fields that take composed text.
 * Open runs once, on the first Start, and its result sticks through m_opened. ContextOf makes and
 * caches each window's context, Start points it at the caret and gives it the focus, and Stop and
 * Forget take it back. Per event, Filter comes first and Lookup then reads a key press that Filter
 * let through.
 */
#include "platform/x11/X11InputMethod.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

// Xlib opens input methods for the process's locale, which a host may never have set, and the
// input method servers speak UTF-8 locales. For the call only, a UTF-8 character type is lent;
// the host's locale is put back before anything else runs.
class Utf8CharacterType {
public:
    // Keeps the current LC_CTYPE name to restore. When the codeset is not UTF-8 and C.UTF-8 cannot
    // be set either, the locale stays as it was and the name is cleared, so the destructor
    // restores nothing.
    Utf8CharacterType() {
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        m_saved = current ? current : "C";
        if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 && !std::setlocale(LC_CTYPE, "C.UTF-8"))
            m_saved.clear();
    }
    ~Utf8CharacterType() {
        if (!m_saved.empty())
            std::setlocale(LC_CTYPE, m_saved.c_str());
    }

private:
    std::string m_saved;
};

// Returns the first style of the preference order that the input method lists, and 0 when none
// matches or the query fails. For a server offering only PreeditNothing|StatusNothing and
// PreeditNone|StatusNone, the first two rows miss and the third is chosen.
XIMStyle ChooseStyle(XIM im) {
    XIMStyles* styles = nullptr;
    if (XGetIMValues(im, XNQueryInputStyle, &styles, nullptr) || !styles)
        return 0;
    const XIMStyle preferred[] = {XIMPreeditPosition | XIMStatusNothing, XIMPreeditPosition | XIMStatusNone,
                                  XIMPreeditNothing | XIMStatusNothing, XIMPreeditNothing | XIMStatusNone,
                                  XIMPreeditNone | XIMStatusNone};
    XIMStyle chosen = 0;
    for (XIMStyle wanted : preferred) {
        for (unsigned short i = 0; i < styles->count_styles && !chosen; ++i)
            if (styles->supported_styles[i] == wanted)
                chosen = wanted;
        if (chosen)
            break;
    }
    XFree(styles);
    return chosen;
}

}

X11InputMethod::~X11InputMethod() {
    for (auto& [window, context] : m_contexts)
        XDestroyIC(context);
    if (m_fontSet)
        XFreeFontSet(m_display, m_fontSet);
    if (m_im)
        XCloseIM(m_im);
}

bool X11InputMethod::Open() {
    // Opened at most once: later calls report the first attempt's result without trying again.
    if (m_opened)
        return m_im != nullptr;
    m_opened = true;
    Utf8CharacterType utf8;
    if (!XSupportsLocale())
        return false;
    XSetLocaleModifiers("");  // the desktop's choice, from XMODIFIERS
    m_im = XOpenIM(m_display, nullptr, nullptr, nullptr);
    // A zero style means no usable context could be made, so the input method is closed and Open
    // reports failure.
    if (m_im && !(m_style = ChooseStyle(m_im))) {
        XCloseIM(m_im);
        m_im = nullptr;
    }
    return m_im != nullptr;
}

// Contexts are made once per window and kept until Forget or the destructor.
XIC X11InputMethod::ContextOf(::Window window) {
    auto it = m_contexts.find(window);
    if (it != m_contexts.end())
        return it->second;
    Utf8CharacterType utf8;
    XIC context = nullptr;
    if (m_style & XIMPreeditPosition) {
        // One font set serves the position-style context of every window and is freed in the
        // destructor.
        if (!m_fontSet) {
            char** missing = nullptr;
            int missingCount = 0;
            char* fallback = nullptr;
            m_fontSet = XCreateFontSet(m_display, "-*-*-medium-r-normal--14-*-*-*-*-*-*-*,*", &missing,
                                       &missingCount, &fallback);
            if (missing)
                XFreeStringList(missing);
        }
        XPoint spot{0, 0};
        XVaNestedList preedit = XVaCreateNestedList(0, XNSpotLocation, &spot, XNFontSet, m_fontSet, nullptr);
        context = XCreateIC(m_im, XNInputStyle, m_style, XNClientWindow, window, XNFocusWindow, window,
                            XNPreeditAttributes, preedit, nullptr);
        XFree(preedit);
        // The input method's own window at the root, then: it still composes.
        if (!context)
            m_style = XIMPreeditNothing | XIMStatusNothing;
    }
    if (!context)
        context = XCreateIC(m_im, XNInputStyle, m_style, XNClientWindow, window, XNFocusWindow, window, nullptr);
    if (!context)
        return nullptr;
    // The input method may need events the window does not select yet.
    unsigned long wanted = 0;
    // XNFilterEvents names the event masks the input method must receive; they are added to what
    // the window already selects.
    XGetICValues(context, XNFilterEvents, &wanted, nullptr);
    XWindowAttributes attributes;
    if (wanted && XGetWindowAttributes(m_display, window, &attributes))
        XSelectInput(m_display, window, attributes.your_event_mask | long(wanted));
    m_contexts[window] = context;
    return context;
}

bool X11InputMethod::Start(::Window window, const TRect& caret) {
    if (!Open())
        return false;
    XIC context = ContextOf(window);
    if (!context)
        return false;
    if (m_style & XIMPreeditPosition) {
        // The spot is the caret's bottom-left corner, cut to short as XPoint holds it.
        XPoint spot{short(caret.Left), short(caret.Bottom)};
        XVaNestedList preedit = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
        XSetICValues(context, XNPreeditAttributes, preedit, nullptr);
        XFree(preedit);
    }
    // Only one context has the focus at a time. Moving to another window stops the previous one
    // first, which drops its half-done composition.
    if (m_focused != window) {
        if (m_focused)
            Stop(m_focused);
        XSetICFocus(context);
        m_focused = window;
    }
    return true;
}

void X11InputMethod::Stop(::Window window) {
    if (m_focused != window)
        return;
    auto it = m_contexts.find(window);
    if (it != m_contexts.end()) {
        XUnsetICFocus(it->second);
        // A composition left half done is dropped, not typed later into another field.
        if (char* left = XmbResetIC(it->second))
            XFree(left);
    }
    m_focused = 0;
}

void X11InputMethod::Forget(::Window window) {
    // Stop runs first, so a focused context loses the focus and its composition before it is
    // destroyed.
    Stop(window);
    auto it = m_contexts.find(window);
    if (it == m_contexts.end())
        return;
    XDestroyIC(it->second);
    m_contexts.erase(it);
}

bool X11InputMethod::Filter(XEvent& event) {
    // With no input method open nothing is filtered; None makes Xlib use the event's own window.
    return m_im && XFilterEvent(&event, None);
}

std::optional<std::string> X11InputMethod::Lookup(XKeyEvent& key) {
    // nullopt only when the window holds no focused context, which lets the caller fall back to
    // the keysym's text. An empty string means the context answered and the key types nothing.
    if (key.window != m_focused)
        return std::nullopt;
    XIC context = m_contexts.at(key.window);
    std::vector<char> buffer(64);
    KeySym keysym = NoSymbol;
    Status status = 0;
    int length = Xutf8LookupString(context, &key, buffer.data(), int(buffer.size()), &keysym, &status);
    // On overflow the first call returns the size needed, so one resize and a second call fetch
    // the whole text.
    if (status == XBufferOverflow) {
        buffer.resize(std::size_t(length));
        length = Xutf8LookupString(context, &key, buffer.data(), int(buffer.size()), &keysym, &status);
    }
    if (status != XLookupChars && status != XLookupBoth)
        return std::string();
    return std::string(buffer.data(), std::size_t(length));
}

}
