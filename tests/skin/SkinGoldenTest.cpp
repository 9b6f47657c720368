// Golden pictures of the base form with the default skin, compared exactly with
// tests/golden/skin/. After an intended change, regenerate them with
//   PE_UPDATE_GOLDEN=1 ctest -R test_skin_ui
// and look at them before committing. Every run leaves its pictures in <build>/golden/skin/.
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TRzPanel.h"
#include "controls/TxImageButton.h"
#include "skin/ApplyDialogSkin.h"
#include "skin/TfrmBase.h"
#include "skin/TxImagePanel.h"
#include "SkinTestSupport.h"

#include "support/Golden.h"
#include "toolkit/design/CreateForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

void ExpectMatchesGolden(const TBitmap& image, const std::string& name) {
    EXPECT_EQ(CompareGolden(image, "skin/" + name), "");
}

class SkinGolden : public SkinTest {
protected:
    void ExpectDialogMatchesGolden(double scale, const std::string& golden);
};

TEST_F(SkinGolden, BaseForm) {
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    form->lbFormCaption->SetCaption(GBK("基础窗体"));
    form->SetBounds(0, 0, form->Width(), form->Height());
    form->Show();
    form->Update();
    ExpectMatchesGolden(WindowOf(*form).Image(), "TfrmBase");
}

// A base form dressed as a dialog: maximise and minimise shown, and in its content area a banner
// and a button bar with two captioned buttons, the second one disabled. At 2x the pictures are
// doubled pixel for pixel and the text drawn at twice its height.
void SkinGolden::ExpectDialogMatchesGolden(double scale, const std::string& golden) {
    Desktop().SetScale(scale);
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    form->lbFormCaption->SetCaption(GBK("密码修改"));
    form->xImgMax->Show();
    form->xImgMin->Show();
    form->SetBounds(0, 0, 415, 300);

    auto* content = new TRzPanel(form.get());
    content->SetParent(form.get());
    content->SetBorderOuter(fsNone);
    content->SetAlign(alClient);
    auto* banner = new TRzPanel(form.get());
    banner->SetParent(content);
    banner->SetBorderOuter(fsNone);
    banner->SetColor(clWhite);
    banner->SetAlign(alTop);
    auto* icon = new TImage(form.get());
    icon->SetParent(banner);
    icon->SetAlign(alLeft);
    icon->SetStretch(true);
    auto* title = new TImage(form.get());
    title->SetParent(banner);
    title->SetAlign(alClient);
    title->SetStretch(true);
    auto* bar = new TxImagePanel(form.get());
    bar->SetParent(content);
    bar->SetAlign(alBottom);
    bar->SetImageStyle(isStretch);
    bar->SetShowImage(true);
    for (const AnsiString& caption : {GBK("确定"), GBK("取消")}) {
        auto* button = new TxImageButton(form.get());
        button->SetParent(bar);
        button->SetCaption(caption);
    }
    static_cast<TxImageButton*>(bar->Controls(1))->SetEnabled(false);
    ApplyDialogSkin(bar, icon, title);

    form->Show();
    form->Update();
    ExpectMatchesGolden(WindowOf(*form).Image(), golden);
}

TEST_F(SkinGolden, BaseFormWithBannerAndButtonBar) { ExpectDialogMatchesGolden(1.0, "TfrmBase_Dialog"); }

TEST_F(SkinGolden, BaseFormWithBannerAndButtonBarAtTwiceTheScale) {
    ExpectDialogMatchesGolden(2.0, "TfrmBase_Dialog_2x");
}

}
