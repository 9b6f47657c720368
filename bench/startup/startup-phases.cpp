// The plug-in's share of a host's start, without the host: the time dlopen takes to load
// passwordedit.so, and the time from calling Execute to the first drawing of its dialog on
// screen, seen through DAMAGE on the root window from a second connection. Prints
// "dlopen_ms=… execute_to_frame_ms=…" and ends the process while the dialog is up. Run it on a
// display without a window manager:
//   startup-phases PLUGIN.so DATABASE
#include "DamageWindow.h"
#include "plugin/HostRecords.h"

#include <X11/extensions/Xdamage.h>
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Waits on its own connection for the first drawing inside the dialog, then reports and ends
// the process.
void WatchForTheDialog(Display* display, int damageEvent, double dlopenMs, Clock::time_point executed) {
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < giveUp) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type != damageEvent + XDamageNotify)
                continue;
            XRectangle bounds{};
            const auto* damage = reinterpret_cast<const XDamageNotifyEvent*>(&e);
            if (find_window(display, "密码修改", &bounds) && overlaps(&damage->area, &bounds)) {
                std::printf("dlopen_ms=%.2f execute_to_frame_ms=%.2f\n", dlopenMs, Ms(Clock::now() - executed));
                std::fflush(stdout);
                _exit(0);
            }
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 20);
    }
    std::fprintf(stderr, "startup-phases: the dialog did not appear\n");
    _exit(1);
}

}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PLUGIN.so DATABASE\n", argv[0]);
        return 2;
    }
    Display* watcher = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!watcher || !XDamageQueryExtension(watcher, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup-phases: no display with the DAMAGE extension\n");
        return 1;
    }
    XDamageCreate(watcher, DefaultRootWindow(watcher), XDamageReportRawRectangles);
    XSync(watcher, False);

    const auto beforeLoad = Clock::now();
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const double dlopenMs = Ms(Clock::now() - beforeLoad);
    auto execute = plugin ? reinterpret_cast<TExecuteProc>(dlsym(plugin, "Execute")) : nullptr;
    if (!execute) {
        std::fprintf(stderr, "startup-phases: %s\n", dlerror());
        return 1;
    }
    // As the demo host builds it.
    const std::string connection =
        std::string("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"") + argv[2] + "\";Persist Security Info=False";
    TPlugExecuteParams params;
    std::memset(&params, 0, sizeof params);
    params.ConnStr = connection.c_str();
    WriteLengthPrefixed(params.UserCode, "lina");
    const Clock::time_point executed = Clock::now();
    std::thread([=] { WatchForTheDialog(watcher, damageEvent, dlopenMs, executed); }).detach();
    execute(params);
    return 1;
}
