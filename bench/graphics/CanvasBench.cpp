/*
 * Times four canvas operations at the size of the dialog's back buffer: stretching a title-bar
 * picture over the top strip, drawing a transparent button, copying the whole buffer and filling
 * it.
 */
#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"

#include <benchmark/benchmark.h>

namespace {

// The dialog's back buffer is about 500 x 320; its frame pictures are stretched over it and
// child controls are copied into it.
constexpr int kFormWidth = 500;
constexpr int kFormHeight = 320;

void BM_StretchDrawTitleBar(benchmark::State& state) {
    TBitmap form(kFormWidth, kFormHeight);
    // The 506-pixel-wide source is drawn into a 500-pixel-wide strip, so the stretch has to scale
    // it and cannot copy it as is.
    TBitmap titleBar(506, 29, clNavy);
    for (auto _ : state)
        form.Canvas().StretchDraw({0, 0, kFormWidth, 29}, titleBar);
}
BENCHMARK(BM_StretchDrawTitleBar);

void BM_DrawTransparentButton(benchmark::State& state) {
    TBitmap form(kFormWidth, kFormHeight);
    TBitmap button(75, 45, clSilver);
    // The rest of the button stays silver, and only its bottom-left pixel is red.
    button.SetPixel(0, 44, clRed);
    button.SetTransparent(true);
    // At (300, 260) the 75 x 45 button ends at 375, 305, inside the 500 x 320 form, so none of it
    // is clipped.
    for (auto _ : state)
        form.Canvas().Draw(300, 260, button);
}
BENCHMARK(BM_DrawTransparentButton);

void BM_CopyRectWholeForm(benchmark::State& state) {
    TBitmap form(kFormWidth, kFormHeight), target(kFormWidth, kFormHeight);
    TRect all{0, 0, kFormWidth, kFormHeight};
    for (auto _ : state)
        target.Canvas().CopyRect(all, form.Canvas(), all);
}
BENCHMARK(BM_CopyRectWholeForm);

void BM_FillRectWholeForm(benchmark::State& state) {
    TBitmap form(kFormWidth, kFormHeight);
    form.Canvas().Brush.Color = clBtnFace;
    for (auto _ : state)
        form.Canvas().FillRect({0, 0, kFormWidth, kFormHeight});
}
BENCHMARK(BM_FillRectWholeForm);

}
