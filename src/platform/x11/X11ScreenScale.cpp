/*
 * Works out the display's scale factor. A value from the environment wins. Otherwise the Xft.dpi
 * resource, parsed from the server's resource string, is turned into a scale. Otherwise the scale
 * is 1.
 */
#include "platform/x11/X11ScreenScale.h"

#include "platform/ScreenScale.h"

#include <X11/Xresource.h>

#include <string_view>

namespace platform {

namespace {

std::optional<double> XftDpi(Display* display) {
    const char* resources = XResourceManagerString(display);
    if (!resources)
        return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return std::nullopt;
    char* type = nullptr;
    XrmValue value{};
    std::optional<double> dpi;
    // Both the resource name and its class are passed, so an entry written under either spelling
    // matches. A found entry with no value yields no dpi.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = ParseNumber(std::string_view(value.addr));
    // The database is destroyed whether or not a number was found.
    XrmDestroyDatabase(database);
    return dpi;
}

}

double ReadScreenScale(Display* display) {
    if (const std::optional<double> scale = ScaleFromEnvironment())
        return *scale;
    if (const std::optional<double> dpi = XftDpi(display))
        return ScaleForDpi(*dpi);
    return 1.0;
}

}
