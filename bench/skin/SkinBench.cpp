// The skin's costs on the headless desktop, with the default skin laid beside this program.
#include "controls/TImage.h"
#include "controls/TRzPanel.h"
#include "controls/TxImageButton.h"
#include "graphics/TBitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "skin/ApplyDialogSkin.h"
#include "skin/TfrmBase.h"
#include "skin/TxImagePanel.h"
#include "toolkit/design/CreateForm.h"

#include <benchmark/benchmark.h>

namespace {

// Installs the headless platform for this object's lifetime and uninstalls it on destruction, so
// forms are built without a real display.
struct Desktop {
    Desktop() { platform::Install(std::make_unique<platform::HeadlessPlatform>()); }
    ~Desktop() { platform::Install(nullptr); }
};

void BM_LoadSkinImages(benchmark::State& state) {
    Desktop desktop;
    // One form is built once, and the loop times only reloading its skin images.
    const auto form = CreateForm<TfrmBase>();
    for (auto _ : state)
        form->LoadSkinImages();
}
BENCHMARK(BM_LoadSkinImages)->Unit(benchmark::kMicrosecond);

void BM_ApplyDialogSkin(benchmark::State& state) {
    Desktop desktop;
    TForm form(nullptr);
    // Builds what ApplyDialogSkin is handed: a 411 x 300 form with a banner panel holding two
    // images, and a 45-pixel bar at y = 250 holding two image buttons. Every control is owned by
    // the form, which lives until the benchmark returns.
    form.SetBounds(0, 0, 411, 300);
    auto* banner = new TRzPanel(&form);
    banner->SetParent(&form);
    auto* icon = new TImage(&form);
    icon->SetParent(banner);
    auto* title = new TImage(&form);
    title->SetParent(banner);
    auto* bar = new TxImagePanel(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 250, 411, 45);
    for (int i = 0; i < 2; ++i)
        (new TxImageButton(&form))->SetParent(bar);
    for (auto _ : state)
        ApplyDialogSkin(bar, icon, title);
}
BENCHMARK(BM_ApplyDialogSkin)->Unit(benchmark::kMicrosecond);

// One paint of a 506 x 29 panel showing the title bar picture by each style.
void BM_PaintImagePanel(benchmark::State& state) {
    Desktop desktop;
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 506, 29);
    auto* panel = new TxImagePanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 506, 29);
    // The range value is the style; DenseRange runs every style from isCenter to isTiled.
    panel->SetImageStyle(TImageStyle(state.range(0)));
    panel->SetShowImage(true);
    TPicture picture;
    // A 100 x 20 picture is smaller than the 506 x 29 panel, so the styles place it differently.
    picture.SetGraphic(std::make_unique<TBitmap>(100, 20, RGB(40, 80, 160)));
    // The picture is passed by address and lives on the stack until after the loop.
    panel->SetImage(&picture);
    // The form is shown before the loop, so each Repaint paints a visible panel.
    form.Show();
    for (auto _ : state)
        panel->Repaint();
}
BENCHMARK(BM_PaintImagePanel)->DenseRange(isCenter, isTiled)->Unit(benchmark::kMicrosecond);

}
