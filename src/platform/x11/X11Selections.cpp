/*
 * Reads and offers the CLIPBOARD and PRIMARY selections through a hidden window. Read asks the
 * owner to convert into a property on that window and waits for the answer in WaitFor. It then
 * collects the property in one go through TakeProperty, or piece by piece through ReadIncrements.
 * While waiting, WaitFor passes the window's other events to Handle, so requests for our own
 * selections keep being served. Write keeps the text in m_offered and claims ownership. Serve
 * answers requests from that text, and Handle wipes it once another client takes the selection.
 */
#include "platform/x11/X11Selections.h"

#include "text/CharCodec.h"
#include "text/SecureWipe.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>

namespace platform {

namespace {

// The longest wait between two looks at the connection, so that a deadline is kept even when
// another client's traffic fills Xlib's queue without waking poll.
constexpr int kPollSliceMs = 20;

// Predicate for XCheckIfEvent. It takes only events addressed to the window whose id the pointer
// refers to, and leaves other windows' events queued.
Bool ForWindow(Display*, XEvent* event, XPointer window) {
    return event->xany.window == *reinterpret_cast<::Window*>(window);
}

// The bytes are wiped before the string is cleared, since clear alone would leave the old text in
// the buffer.
void WipeString(std::string& text) {
    WipeUnits(text.data(), text.size());
    text.clear();
}

// Code points above 0xFF have no Latin-1 byte and become '?'. For example, "é€" gives 0xE9 then
// '?'.
std::string Latin1Of(std::string_view utf8) {
    std::string latin1;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = NextUtf8Char(utf8, pos);
        latin1 += c <= 0xFF ? char(c) : '?';
    }
    return latin1;
}

// Each Latin-1 byte is a code point from 0 to 0xFF and encodes to one or two UTF-8 bytes (0xE9
// becomes C3 A9), so twice the size is enough room. The scratch units are wiped after each
// character.
SecretText Utf8OfLatin1(std::string_view latin1) {
    SecretText utf8;
    utf8.Reserve(latin1.size() * 2);
    for (char byte : latin1) {
        char units[4];
        utf8.Append(std::string_view(units, EncodeUtf8Char(char32_t(static_cast<unsigned char>(byte)), units)));
        WipeUnits(units, 4);
    }
    return utf8;
}

}

// All four names are interned in one round trip. PASSWORDEDIT_SELECTION names the property on our
// window that owners write their conversions into.
X11Selections::X11Selections(Display* display, const X11Atoms& atoms) : m_display(display), m_atoms(atoms) {
    const char* names[] = {"CLIPBOARD", "TARGETS", "INCR", "PASSWORDEDIT_SELECTION"};
    Atom interned[4];
    XInternAtoms(m_display, const_cast<char**>(names), 4, False, interned);
    m_clipboard = interned[0];
    m_targets = interned[1];
    m_incr = interned[2];
    m_property = interned[3];
}

// The hidden window exists only if a read or write has needed it.
X11Selections::~X11Selections() {
    for (std::string& text : m_offered)
        WipeString(text);
    if (m_window)
        XDestroyWindow(m_display, m_window);
}

::Window X11Selections::Window() {
    // The window is made on first use: 1x1, input-only, off-screen, and listening for property
    // changes, which is how INCR pieces are announced.
    if (!m_window) {
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        m_window = XCreateWindow(m_display, DefaultRootWindow(m_display), -10, -10, 1, 1, 0, CopyFromParent,
                                 InputOnly, CopyFromParent, CWEventMask, &attributes);
    }
    return m_window;
}

Atom X11Selections::AtomOf(Selection selection) const {
    return selection == Selection::Clipboard ? m_clipboard : XA_PRIMARY;
}

int X11Selections::IndexOf(Atom selection) const {
    return selection == m_clipboard ? int(Selection::Clipboard) : selection == XA_PRIMARY ? int(Selection::Primary) : -1;
}

// When we own the selection, our own text is returned cut to the limit, with no server round trip.
// One deadline covers both attempts, so STRING is only asked for if time is left.
SecretText X11Selections::Read(Selection selection, std::size_t limit) {
    const int index = int(selection);
    if (m_owned[index])
        return SecretText(std::string_view(m_offered[index]).substr(0, limit));
    const Atom atom = AtomOf(selection);
    // With no owner there is nothing to paste, and returning here avoids waiting out the whole
    // deadline.
    if (XGetSelectionOwner(m_display, atom) == None)
        return {};
    const Clock::time_point deadline = Clock::now() + kPasteWait;
    if (std::optional<SecretText> utf8 = Convert(atom, m_atoms.UTF8_STRING, limit, deadline))
        return std::move(*utf8);
    if (Clock::now() < deadline)
        if (std::optional<SecretText> latin1 = Convert(atom, XA_STRING, limit, deadline))
            return Utf8OfLatin1(latin1->View());
    return {};
}

std::optional<SecretText> X11Selections::Convert(Atom selection, Atom target, std::size_t limit,
                                                 Clock::time_point deadline) {
    const ::Window window = Window();
    // A stale value left from an earlier transfer is removed, so it cannot be taken for this
    // answer.
    XDeleteProperty(m_display, window, m_property);
    XConvertSelection(m_display, selection, target, m_property, window, CurrentTime);
    XEvent answer;
    const bool answered = WaitFor(answer, deadline, [&](const XEvent& e) {
        return e.type == SelectionNotify && e.xselection.selection == selection && e.xselection.target == target;
    });
    // A property of None in the reply means the owner refused this target.
    if (!answered || answer.xselection.property == None)
        return std::nullopt;
    SecretText text;
    Atom type = None;
    std::size_t size = 0;
    // The property's type tells data from an INCR marker. For a marker nothing is appended, and
    // deleting the property tells the owner to start sending pieces.
    TakeProperty(text, limit, type, size);
    if (type == m_incr)
        return ReadIncrements(limit, deadline);
    // None here means the property was gone or could not be read.
    if (type == None)
        return std::nullopt;
    return text;
}

// The owner writes one piece after another into our property, each after we deleted the one
// before, and ends with an empty piece. Pieces beyond the limit are deleted unread.
std::optional<SecretText> X11Selections::ReadIncrements(std::size_t limit, Clock::time_point deadline) {
    SecretText text;
    for (;;) {
        XEvent piece;
        const bool arrived = WaitFor(piece, deadline, [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.atom == m_property && e.xproperty.state == PropertyNewValue;
        });
        if (!arrived)
            // An owner that stalls after the part we keep has given all we need.
            return text.Size() >= limit ? std::optional<SecretText>(std::move(text)) : std::nullopt;
        Atom type = None;
        std::size_t size = 0;
        TakeProperty(text, limit, type, size);
        // An empty piece ends the transfer. Size counts the whole piece, even when nothing was
        // kept, so pieces past the limit still count as non-empty.
        if (size == 0)
            return text;
    }
}

void X11Selections::TakeProperty(SecretText& text, std::size_t limit, Atom& type, std::size_t& size) {
    // This is the number of bytes still allowed. Once the limit is reached it is 0, and the call
    // fetches no data but still reports the type and the remaining size.
    const std::size_t room = limit > text.Size() ? limit - text.Size() : 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is asked in 32-bit units, rounded up. For example, room 5 asks for 2 units (8
    // bytes), and the append below keeps only 5.
    if (XGetWindowProperty(m_display, m_window, m_property, 0, long((room + 3) / 4), False, AnyPropertyType, &type,
                           &format, &count, &after, &data) != Success) {
        type = None;
        size = 0;
        return;
    }
    // Xlib hands format-32 data back as longs, so the buffer to wipe is count times sizeof(long)
    // bytes.
    const std::size_t unit = format == 32 ? sizeof(long) : std::size_t(format / 8);
    // This is the bytes returned plus the bytes left on the server. For example, count 8 in format
    // 8 with 100 after gives 108.
    size = std::size_t(count) * std::size_t(format / 8) + std::size_t(after);
    if (data) {
        // Only 8-bit data is text. An INCR marker's value is a size, not content.
        if (format == 8 && type != m_incr)
            text.Append(std::string_view(reinterpret_cast<const char*>(data), std::min<std::size_t>(count, room)));
        WipeUnits(data, std::size_t(count) * unit);
        XFree(data);
    }
    // Deleting the property asks an INCR owner for its next piece, and leaves the property empty
    // for the next conversion.
    XDeleteProperty(m_display, m_window, m_property);
}

template <class TMatch>
bool X11Selections::WaitFor(XEvent& event, Clock::time_point deadline, TMatch match) {
    // The flush makes sure the request reaches the server before the wait begins.
    XFlush(m_display);
    for (;;) {
        // All queued events for our window are drained each round. Those that do not match, such
        // as another client's SelectionRequest, are handled so they are not left unanswered during
        // a paste.
        while (XCheckIfEvent(m_display, &event, ForWindow, reinterpret_cast<XPointer>(&m_window))) {
            if (match(event))
                return true;
            Handle(event);
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return false;
        // The wait is rounded up so that a remainder below one millisecond does not become a
        // zero-timeout spin.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
        // The result of poll is not needed: the loop checks the queue and the clock again either
        // way.
        poll(&connection, 1, int(std::min<long long>(left, kPollSliceMs)));
    }
}

void X11Selections::Write(Selection selection, std::string_view utf8) {
    const int index = int(selection);
    WipeString(m_offered[index]);
    // The text is replaced even while the selection is owned, so later requests get the new text
    // without claiming the selection again.
    m_offered[index] = std::string(utf8);
    if (m_owned[index])
        return;
    const Atom atom = AtomOf(selection);
    XSetSelectionOwner(m_display, atom, Window(), CurrentTime);
    // Ownership is confirmed with the server, since setting the owner may not succeed. If it
    // failed, the next Write tries again.
    m_owned[index] = XGetSelectionOwner(m_display, atom) == m_window;
}

bool X11Selections::Handle(const XEvent& event) {
    // Events for other windows are left to the caller.
    if (!m_window || event.xany.window != m_window)
        return false;
    if (event.type == SelectionRequest) {
        Serve(event.xselectionrequest);
    } else if (event.type == SelectionClear) {
        // Another client took the selection, so the text we offered is no longer needed and is
        // wiped.
        const int index = IndexOf(event.xselectionclear.selection);
        if (index >= 0) {
            m_owned[index] = false;
            WipeString(m_offered[index]);
        }
    }
    // True is returned for every event of this window, including types not acted on, such as
    // PropertyNotify outside a read.
    return true;
}

void X11Selections::Serve(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = m_display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // The reply keeps property None, meaning a refusal, unless an owned selection is asked for a
    // supported target below.
    reply.property = None;
    const int index = IndexOf(request.selection);
    // Clients from before ICCCM name no property: the target's name serves as one.
    const Atom property = request.property != None ? request.property : request.target;
    if (index >= 0 && m_owned[index]) {
        const std::string& text = m_offered[index];
        if (request.target == m_targets) {
            // TARGETS is answered as a list of three atoms in format 32.
            const Atom targets[] = {m_targets, m_atoms.UTF8_STRING, XA_STRING};
            XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 3);
            reply.property = property;
        } else if (request.target == m_atoms.UTF8_STRING || request.target == XA_STRING) {
            // A Latin-1 copy is built only when STRING is asked for; UTF8_STRING is sent as
            // stored.
            std::string latin1 = request.target == XA_STRING ? Latin1Of(text) : std::string();
            const std::string& sent = request.target == XA_STRING ? latin1 : text;
            XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(sent.data()), int(sent.size()));
            WipeString(latin1);
            reply.property = property;
        }
    }
    // The reply is sent even for a refusal, so the requestor does not wait for nothing.
    XSendEvent(m_display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(m_display);
}

}
