/*
 * Times one line of text on a 200 x 20 bitmap in three ways: drawn with the font caches cleared
 * before each draw, drawn with the caches already filled, and measured only.
 */
#include "graphics/FontEngine.h"
#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"

#include <benchmark/benchmark.h>

namespace {

void DrawLine(TBitmap& bitmap) {
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(2, 2, GBK("请编辑登录用户的密码信息"));
    // Reading the bitmap's first scan line keeps the draw's result in use, so the drawing is not
    // optimised away.
    benchmark::DoNotOptimize(bitmap.ScanLine(0));
}

// Every iteration resolves the font and opens and renders its glyphs again.
void BM_DrawLine12Cold(benchmark::State& state) {
    TBitmap bitmap(200, 20);
    for (auto _ : state) {
        FontEngine::ResetCaches();
        DrawLine(bitmap);
    }
}
BENCHMARK(BM_DrawLine12Cold);

void BM_DrawLine12Warm(benchmark::State& state) {
    TBitmap bitmap(200, 20);
    // This untimed first draw fills the font caches, so the loop times only the cached path.
    DrawLine(bitmap);
    for (auto _ : state)
        DrawLine(bitmap);
}
BENCHMARK(BM_DrawLine12Warm);

void BM_MeasureLine12Warm(benchmark::State& state) {
    TBitmap bitmap(200, 20);
    DrawLine(bitmap);
    for (auto _ : state)
        benchmark::DoNotOptimize(bitmap.Canvas().TextWidth(GBK("请编辑登录用户的密码信息")));
}
BENCHMARK(BM_MeasureLine12Warm);

}
