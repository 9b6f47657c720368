// Shows one 415x350 window on the real display and prints the time from opening the connection to
// the first presented frame and the process's peak resident size. Run it under
// scripts/with-display.
#include "graphics/TBitmap.h"
#include "platform/x11/X11Platform.h"

#include <chrono>
#include <cstdio>

#include <sys/resource.h>

int main() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    platform::X11Platform x11;
    const auto connected = Clock::now();
    auto window = x11.NewWindow(platform::WindowKind::TopLevel, 0);
    window->SetBounds(Bounds(100, 100, 415, 350));
    window->Show();
    TBitmap frame(415, 350, clBtnFace);
    window->Present(frame);
    const auto presented = Clock::now();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("connection: %.1f ms\n", ms(connected - start));
    std::printf("connection to first present: %.1f ms\n", ms(presented - start));
    std::printf("peak RSS: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
