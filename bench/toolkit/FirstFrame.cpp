// Time from creating the bench form to its first presented frame in a real window, and the
// process's peak resident memory with that form on screen. Run under a display:
//   scripts/with-display build/<dir>/bench/toolkit/toolkit_first_frame
#include "BenchForm.h"
#include "platform/NativePlatform.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

int main() {
    // The platform (the X connection) starts before the clock.
    platform::Install(platform::NewNativePlatform());
    platform::Current().WorkArea();
    const auto start = std::chrono::steady_clock::now();
    TBenchForm form;
    form.Show();
    const auto shown = std::chrono::steady_clock::now();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first frame: %.1f ms\n", std::chrono::duration<double, std::milli>(shown - start).count());
    std::printf("peak RSS: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    form.Hide();
    return 0;
}
