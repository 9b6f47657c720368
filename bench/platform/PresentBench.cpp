// Presenting a 415x350 frame, whole and as a small dirty rectangle. The SDL cases need a display
// (scripts/with-display); without one they are skipped.
#include "graphics/TBitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "text/Exception.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

const TRect kDirty = Bounds(20, 300, 80, 24);  // about one button

void PresentLoop(benchmark::State& state, platform::Platform& p, bool dirty) {
    auto window = p.NewWindow(platform::WindowKind::TopLevel, 0);
    window->SetBounds(Bounds(100, 100, 415, 350));
    window->Show();
    TBitmap frame(415, 350, clBtnFace);
    for (auto _ : state)
        window->Present(frame, dirty ? &kDirty : nullptr);
}

platform::SdlPlatform* Sdl() {
    static std::optional<platform::SdlPlatform> sdl;
    static bool tried = false;
    if (!tried) {
        tried = true;
        try {
            sdl.emplace();
        } catch (const Exception&) {
        }
    }
    return sdl ? &*sdl : nullptr;
}

void BM_HeadlessPresent(benchmark::State& state) {
    platform::HeadlessPlatform p;
    PresentLoop(state, p, state.range(0) != 0);
}
BENCHMARK(BM_HeadlessPresent)->Arg(0)->Arg(1);

void BM_SdlPresent(benchmark::State& state) {
    platform::SdlPlatform* p = Sdl();
    if (!p) {
        state.SkipWithError("no display");
        return;
    }
    PresentLoop(state, *p, state.range(0) != 0);
}
BENCHMARK(BM_SdlPresent)->Arg(0)->Arg(1);

}
