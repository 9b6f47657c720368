// The cost of a kind-0 message before it reaches the screen: reading the design with its
// pictures, measuring and wrapping the text, arranging, and painting the whole window once.
// Runs on the headless desktop; peak_rss_mib is the process's high-water mark so far.
#include "msgbox/TfrmMsg.h"
#include "platform/headless/HeadlessPlatform.h"
#include "toolkit/design/CreateForm.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

namespace {

const char* const kShort = "密码修改成功！";
const char* const kLong =
    "两次输入的新密码不一致，请重新输入。密码的长度不能超过二十个字节，也不能含有空格或其他看不见的控制字符；"
    "修改成功后请牢记新密码。";

struct HeadlessDesktop {
    HeadlessDesktop() { platform::Install(std::make_unique<platform::HeadlessPlatform>()); }
    ~HeadlessDesktop() { platform::Install(nullptr); }
};

void ReportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mib"] = usage.ru_maxrss / 1024.0;
}

void BM_ConstructAndArrange(benchmark::State& state, const char* utf8) {
    HeadlessDesktop desktop;
    const AnsiString text = Utf8ToGbk(utf8);
    for (auto _ : state) {
        const auto dialog = CreateForm<TfrmMsg>(0, text, 0);
        benchmark::DoNotOptimize(dialog->Width());
    }
    ReportPeakMemory(state);
}

void BM_ConstructArrangeAndPaint(benchmark::State& state, const char* utf8) {
    HeadlessDesktop desktop;
    const AnsiString text = Utf8ToGbk(utf8);
    for (auto _ : state) {
        const auto dialog = CreateForm<TfrmMsg>(0, text, 0);
        benchmark::DoNotOptimize(dialog->BackBuffer().GetPixel(0, 0));
    }
    ReportPeakMemory(state);
}

// Painting alone: the whole window of a built dialog, again and again.
void BM_Paint(benchmark::State& state, const char* utf8) {
    HeadlessDesktop desktop;
    const AnsiString text = Utf8ToGbk(utf8);
    const auto dialog = CreateForm<TfrmMsg>(0, text, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog->BackBuffer().GetPixel(0, 0));
    state.counters["pixels"] = double(dialog->Width()) * dialog->Height();
    ReportPeakMemory(state);
}

BENCHMARK_CAPTURE(BM_ConstructAndArrange, short_text, kShort)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConstructAndArrange, long_text, kLong)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConstructArrangeAndPaint, short_text, kShort)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConstructArrangeAndPaint, long_text, kLong)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, short_text, kShort)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, long_text, kLong)->Unit(benchmark::kMicrosecond);

}
