// Create, lay out, paint and present the bench form on the headless platform.
#include "BenchForm.h"
#include "platform/headless/HeadlessPlatform.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CreateLayoutPaintPresent(benchmark::State& state) {
    platform::Install(std::make_unique<platform::HeadlessPlatform>());
    for (auto _ : state) {
        TBenchForm form;
        form.Show();   // lays out, paints the whole form and presents it once
        benchmark::DoNotOptimize(form.BackBuffer().ScanLine(0));
        form.Hide();
    }
    platform::Install(nullptr);
}
BENCHMARK(BM_CreateLayoutPaintPresent)->Unit(benchmark::kMillisecond);

void BM_RepaintWholeForm(benchmark::State& state) {
    platform::Install(std::make_unique<platform::HeadlessPlatform>());
    {
        TBenchForm form;
        form.Show();
        for (auto _ : state)
            form.Repaint();
        form.Hide();
    }
    platform::Install(nullptr);
}
BENCHMARK(BM_RepaintWholeForm)->Unit(benchmark::kMillisecond);

}
