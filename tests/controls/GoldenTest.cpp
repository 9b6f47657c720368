// Whole forms of image buttons in each state, compared pixel for pixel with the PNGs in
// tests/golden/controls/. After an intended change, regenerate them with
//   PE_UPDATE_GOLDEN=1 ctest -R test_controls_ui
// and look at them before committing. Every run leaves its pictures in <build>/golden/controls/.
#include "ButtonFixture.h"
#include "support/Golden.h"

#include "graphics/TCanvas.h"
#include "text/AnsiString.h"

#include <cstdlib>
#include <filesystem>

namespace {

// A 79 x 27 button face: a one-pixel frame, a lighter top half and the face colour below.
void DrawFace(TPicture& picture, TColor frame, TColor light, TColor face) {
    auto bitmap = std::make_unique<TBitmap>(79, 27, face);
    TCanvas& canvas = bitmap->Canvas();
    canvas.Brush.Color = light;
    canvas.FillRect({1, 1, 78, 13});
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Pen.Color = frame;
    canvas.Rectangle({0, 0, 79, 27});
    picture.SetGraphic(std::move(bitmap));
}

void DressPictures(TxImageButton& button) {
    DrawFace(button.PictureUp(), RGB(0, 0, 128), RGB(192, 192, 192), RGB(128, 128, 128));
    DrawFace(button.PictureHot(), RGB(0, 0, 128), RGB(255, 255, 255), RGB(192, 192, 192));
    DrawFace(button.PictureDown(), RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192));
    DrawFace(button.PictureDisable(), RGB(128, 128, 128), RGB(192, 192, 192), RGB(192, 192, 192));
    DrawFace(button.Group2_PictureUp(), RGB(0, 128, 0), RGB(0, 255, 0), RGB(0, 128, 0));
}

void ExpectMatchesGolden(const TBitmap& image, const std::string& name) {
    EXPECT_EQ(CompareGolden(image, "controls/" + name), "");
}

// Up, hot (the pointer rests on it), down, disabled, and the second picture group.
TEST(ImageButtonGoldenTest, PictureButtonsInEachState) {
    ButtonForm form(5 * 89 + 10, 47);
    form.Form().SetColor(clBtnFace);
    TxImageButton* buttons[5];
    for (int i = 0; i < 5; ++i) {
        buttons[i] = &form.AddButton(10 + 89 * i, 10, 79, 27);
        DressPictures(*buttons[i]);
        buttons[i]->SetCaption(GBK("确  定(&Y)"));
    }
    form.Move(10 + 89 + 40, 20);
    buttons[2]->SetCheckStyle(true);
    buttons[2]->SetDown(true);
    buttons[3]->SetEnabled(false);
    buttons[4]->SetUsingPictureGroup2(true);
    buttons[4]->SetCaption(GBK("取消"));
    ExpectMatchesGolden(form.Paint(), "picture_buttons");
}

// The classic face: up with a glyph and caption, down, disabled (grey glyph, embossed caption),
// flat and hot (the pointer rests on it), flat and not hot, a glyph alone.
TEST(ImageButtonGoldenTest, NormalButtonsInEachState) {
    struct Look {
        TNormalPicKind Kind;
        const char* Caption;
    };
    const Look looks[] = {{bkOK, "OK"}, {bkCancel, "Cancel"}, {bkHelp, "Help"},
                          {bkRetry, "Retry"}, {bkIgnore, "Ignore"}, {bkAll, ""}};
    ButtonForm form(6 * 85 + 10, 45);
    form.Form().SetColor(RGB(236, 233, 216));
    TxImageButton* buttons[6];
    for (int i = 0; i < 6; ++i) {
        buttons[i] = &form.AddButton(10 + 85 * i, 10, 75, 25);
        buttons[i]->SetNormalButtonStyle(true);
        buttons[i]->SetNormalPicKind(looks[i].Kind);
        buttons[i]->SetCaption(looks[i].Caption);
    }
    buttons[1]->SetCheckStyle(true);
    buttons[1]->SetDown(true);
    buttons[2]->SetEnabled(false);
    buttons[3]->SetFlat(true);
    buttons[4]->SetFlat(true);
    form.Move(10 + 85 * 3 + 30, 20);
    ExpectMatchesGolden(form.Paint(), "normal_buttons");
}

}
