#pragma once
#include "platform/Platform.h"
#include "platform/x11/X11Atoms.h"

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace platform {

// The CLIPBOARD and PRIMARY selections as ICCCM has clients trade them, through a hidden window
// of ours made when first needed. Reading asks the owner for UTF8_STRING, then STRING, and takes
// the answer in one property or in increments (INCR), waiting at most kPasteWait in all and
// keeping at most the limit asked for: a larger offer is taken from the server no further.
// Offering serves TARGETS, UTF8_STRING and STRING while we own the selection.
class X11Selections {
public:
    static constexpr std::chrono::milliseconds kPasteWait{1000};

    X11Selections(Display* display, const X11Atoms& atoms);
    ~X11Selections();
    X11Selections(const X11Selections&) = delete;
    X11Selections& operator=(const X11Selections&) = delete;

    SecretText Read(Selection selection, std::size_t limit);
    void Write(Selection selection, std::string_view utf8);
    // Serves a request for a selection of ours, or notes one lost; true when the event was for
    // the selection window.
    bool Handle(const XEvent& event);

private:
    ::Window Window();
    Atom AtomOf(Selection selection) const;
    int IndexOf(Atom selection) const;
    // The owner's answer converted to `target`; nullopt when it refuses or the deadline passes.
    std::optional<SecretText> Convert(Atom selection, Atom target, std::size_t limit, Clock::time_point deadline);
    std::optional<SecretText> ReadIncrements(std::size_t limit, Clock::time_point deadline);
    // Appends what fits below `limit` of the property's bytes and deletes the property; the
    // property's type and its full size in bytes come back through the arguments.
    void TakeProperty(SecretText& text, std::size_t limit, Atom& type, std::size_t& size);
    // Waits for an event of the selection window that `match` accepts, serving requests that come
    // meanwhile; false when the deadline came first.
    template <class TMatch>
    bool WaitFor(XEvent& event, Clock::time_point deadline, TMatch match);
    void Serve(const XSelectionRequestEvent& request);

    Display* m_display;
    const X11Atoms& m_atoms;
    Atom m_clipboard, m_targets, m_incr, m_property;
    ::Window m_window = 0;
    std::string m_offered[2];
    bool m_owned[2] = {false, false};
};

}
