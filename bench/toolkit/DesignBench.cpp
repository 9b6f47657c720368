// Reading a design grows with its size: a panel with N sibling labels, from parsing the text to
// the loaded components.
#include "controls/StandardControls.h"
#include "controls/TPanel.h"
#include "toolkit/design/DesignReader.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_ReadSiblingDesign(benchmark::State& state) {
    InstallStandardControls();
    std::string text = "object Panel: TPanel\n";
    for (int i = 0; i < state.range(0); ++i)
        text += "  object Label" + std::to_string(i) + ": TLabel\n    Left = 8\n  end\n";
    text += "end\n";
    const TDesignFiles files = [&text](std::string_view name) -> std::optional<std::string_view> {
        if (name == "TPanel.dfm")
            return std::string_view(text);
        return std::nullopt;
    };
    for (auto _ : state) {
        TPanel root(nullptr);
        ReadDesign(root, "TPanel", TDesignBindings(), files);
        benchmark::DoNotOptimize(root.ComponentCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadSiblingDesign)->Arg(2500)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
