#include "password/tParseStr.h"

#include <benchmark/benchmark.h>

namespace {

const AnsiString Password16 = "Pa55word-16chars";   // the dialog's longest password

// Every real call: the generator is seeded from the clock before its one draw.
void BM_EncodePassword16(benchmark::State& state) {
    for (auto _ : state) {
        tParseStr encoder;
        benchmark::DoNotOptimize(encoder.EncodePassword(Password16));
    }
}
BENCHMARK(BM_EncodePassword16);

// The encoding alone, without seeding a generator.
class FixedStartParseStr : public tParseStr {
protected:
    int DrawStartValue() const override { return 0x5A; }
};

void BM_EncodePassword16FixedStart(benchmark::State& state) {
    for (auto _ : state) {
        FixedStartParseStr encoder;
        benchmark::DoNotOptimize(encoder.EncodePassword(Password16));
    }
}
BENCHMARK(BM_EncodePassword16FixedStart);

}  // namespace
