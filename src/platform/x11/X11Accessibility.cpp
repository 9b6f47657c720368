/*
 * Reads the AT_SPI_BUS string property of the root window and, when it exists, hands it to
 * AtSpiBridge::Start; without it no bridge is made.
 */
#include "platform/x11/X11Accessibility.h"

#include <X11/Xatom.h>

#include <optional>
#include <string>

namespace platform {

namespace {

std::optional<std::string> RootProperty(Display* display, const char* name) {
    // With only_if_exists set, an atom nobody has interned yet means the property cannot be set,
    // so nothing is created on the server and the lookup ends here.
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // At most 1024 four-byte units, or 4096 bytes, are read; the rest of a longer value is not
    // fetched.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_STRING, &type,
                           &format, &count, &after, &data) != Success)
        return std::nullopt;
    std::optional<std::string> value;
    // A missing property, or one of another type or format, yields no value.
    if (data && type == XA_STRING && format == 8)
        value = std::string(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return value;
}

}

std::unique_ptr<atspi::AtSpiBridge> StartAccessibility(Display* display) {
    const std::optional<std::string> bus = RootProperty(display, "AT_SPI_BUS");
    if (!bus)
        return nullptr;
    return atspi::AtSpiBridge::Start(*bus);
}

}
