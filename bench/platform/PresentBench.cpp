// Presenting a 415x350 frame, whole and as a small dirty rectangle. The X11 cases need a display
// (scripts/with-display); without one they are skipped.
#include "graphics/TBitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/x11/X11Platform.h"
#include "text/Exception.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// By left, top, width and height, this covers 20..100 by 300..324, inside the 415 x 350 frame.
const TRect kDirty = Bounds(20, 300, 80, 24);  // about one button

// The window is created, placed and shown once, outside the timing. Each iteration presents the
// same frame, whole when dirty is false (a null rectangle) or only kDirty otherwise.
void PresentLoop(benchmark::State& state, platform::Platform& p, bool dirty) {
    auto window = p.NewWindow(platform::WindowKind::TopLevel, 0);
    window->SetBounds(Bounds(100, 100, 415, 350));
    window->Show();
    TBitmap frame(415, 350, clBtnFace);
    for (auto _ : state)
        window->Present(frame, dirty ? &kDirty : nullptr);
}

platform::X11Platform* X11() {
    // One X11 connection serves the whole process and is attempted at most once. If opening it
    // throws Exception, x11 stays empty and every X11 case skips instead of retrying.
    static std::optional<platform::X11Platform> x11;
    static bool tried = false;
    if (!tried) {
        tried = true;
        try {
            x11.emplace();
        } catch (const Exception&) {
        }
    }
    return x11 ? &*x11 : nullptr;
}

void BM_HeadlessPresent(benchmark::State& state) {
    platform::HeadlessPlatform p;
    PresentLoop(state, p, state.range(0) != 0);
}
// Argument 0 presents the whole frame and 1 only the dirty rectangle.
BENCHMARK(BM_HeadlessPresent)->Arg(0)->Arg(1);

void BM_X11Present(benchmark::State& state) {
    platform::X11Platform* p = X11();
    if (!p) {
        state.SkipWithError("no display");
        return;
    }
    PresentLoop(state, *p, state.range(0) != 0);
}
BENCHMARK(BM_X11Present)->Arg(0)->Arg(1);

}
