// The image button's two hot paths: painting a 79 x 27 picture button with a caption, and a state
// change that selects and copies another state picture.
#include "controls/TxImageButton.h"
#include "graphics/TBitmap.h"
#include "text/AnsiString.h"
#include "toolkit/TCustomForm.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void Fill(TPicture& picture, TColor color) {
    picture.SetGraphic(std::make_unique<TBitmap>(79, 27, color));
}

// A borderless form exactly the button's size: the button covers it and is opaque, so a paint of
// the form is the button's own paint (picture copy, draw, caption).
struct Bench {
    Bench() {
        form.SetBorderStyle(bsNone);
        form.SetBounds(0, 0, 79, 27);
        button = new TxImageButton(&form);
        button->SetParent(&form);
        button->SetBounds(0, 0, 79, 27);
        Fill(button->PictureUp(), RGB(128, 128, 128));
        Fill(button->PictureDown(), RGB(192, 192, 192));
        button->SetCaption(GBK("确  定(&Y)"));
        button->SetCheckStyle(true);
    }
    TForm form{nullptr};
    TxImageButton* button;
};

void BM_PaintPictureButtonWithCaption(benchmark::State& state) {
    Bench bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.form.BackBuffer().GetPixel(40, 13));
}
BENCHMARK(BM_PaintPictureButtonWithCaption);

void BM_StateChangeSelectsAnotherPicture(benchmark::State& state) {
    Bench bench;
    bool down = false;
    for (auto _ : state) {
        down = !down;
        bench.button->SetDown(down);
        benchmark::DoNotOptimize(bench.button->CurrentPicture().Graphic());
    }
}
BENCHMARK(BM_StateChangeSelectsAnotherPicture);

}
