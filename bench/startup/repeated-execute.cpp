// The plug-in called again and again in one process, as a host that lets the user change the
// password many times: after each call, the heap in use and the resident size. A second connection
// closes each dialog (WM_DELETE_WINDOW, as a window manager's close box) once it is drawn. Prints
// "call=… heap_bytes=… rss_kb=…" per call; under heaptrack, what is still held at the end shows as
// not freed. The heap in use counts the chunks that glibc keeps in the thread's cache (tcache) as
// in use: it grows by some kB over the first calls while that cache fills, in smaller and smaller
// steps; with GLIBC_TUNABLES=glibc.malloc.tcache_count=0 it stays flat from the second call on.
// Run it on a display without a window manager:
//   repeated-execute PLUGIN.so DATABASE CALLS
#include "DamageWindow.h"
#include "plugin/HostRecords.h"

#include <X11/Xatom.h>
#include <dlfcn.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Closes every dialog titled like the password dialog that shows up, until told to stop.
void CloseDialogs(const std::atomic<bool>& stop) {
    Display* display = XOpenDisplay(nullptr);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    while (!stop) {
        XRectangle bounds{};
        const Window dialog = find_window(display, "密码修改", &bounds);
        if (dialog) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = dialog;
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = long(deleteWindow);
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, dialog, False, NoEventMask, &e);
            XFlush(display);
        }
        // A request that came before the dialog listened is sent again on the next round.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    XCloseDisplay(display);
}

}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PLUGIN.so DATABASE CALLS\n", argv[0]);
        return 2;
    }
    XInitThreads();
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    auto execute = plugin ? reinterpret_cast<TExecuteProc>(dlsym(plugin, "Execute")) : nullptr;
    if (!execute) {
        std::fprintf(stderr, "repeated-execute: %s\n", dlerror());
        return 1;
    }
    const std::string connection = std::string("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"") + argv[2] + "\"";
    std::atomic<bool> stop{false};
    std::thread closer([&] { CloseDialogs(stop); });
    const int calls = std::atoi(argv[3]);
    for (int call = 1; call <= calls; ++call) {
        TPlugExecuteParams params;
        std::memset(&params, 0, sizeof params);
        params.ConnStr = connection.c_str();
        WriteLengthPrefixed(params.UserCode, "lina");
        execute(params);
        const struct mallinfo2 heap = mallinfo2();
        std::printf("call=%d heap_bytes=%zu rss_kb=%ld\n", call, heap.uordblks, ResidentKb());
        std::fflush(stdout);
    }
    stop = true;
    closer.join();
    // Without the static destructors: a heap profiler then reports everything the plug-in still
    // holds after the last call as not freed.
    std::_Exit(0);
}
