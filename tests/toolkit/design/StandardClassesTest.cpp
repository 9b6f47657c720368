/*
 * Builds a dialog form from its embedded design through CreateForm and checks what came out of it:
 * the form's own properties, the event handlers bound by name, the parent and owner of the
 * controls, and values whose result depends on the order they are streamed in. The form class
 * makes this possible by registering itself under its class name and by publishing a table of
 * Bindings. That table maps design names to member pointers and to handler methods. The test reads
 * controls either through those bound fields or through FindComponent by name.
 */
#include "controls/StandardControls.h"
#include "controls/TComboBox.h"
#include "controls/TEdit.h"
#include "controls/TImage.h"
#include "controls/TImageList.h"
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "controls/TRzPanel.h"
#include "toolkit/design/CreateForm.h"
#include "toolkit/TCustomForm.h"

#include <gtest/gtest.h>

namespace {

// A form built from the embedded design TDesignSampleForm.dfm with the standard classes.
class TDesignSampleForm : public TForm {
public:
    const char* ClassName() const override { return "TDesignSampleForm"; }
    // InstallStandardControls runs on every call. The function-local static, initialised by a
    // comma expression, makes sure TDesignSampleForm is registered with DesignClasses only on the
    // first call.
    static void RegisterDesignClasses() {
        InstallStandardControls();
        static const bool registered = (DesignClasses().Register<TDesignSampleForm, TForm>("TDesignSampleForm"), true);
        (void)registered;
    }

    void FormShow(TComponent* sender) { ++m_shows; }
    void FormKeyDown(TComponent* sender, WORD& key, TShiftState shift) { m_lastKey = key; }
    // The handlers only record what they received, so the test can tell that they were bound and
    // called. FormCanResize forces the width to 100, which would show up in ClientWidth if it ran
    // while the design was being loaded.
    void FormCanResize(TComponent* sender, int& width, int& height, bool& resize) { width = 100; }

    // These fields are set through the Field entries in Bindings. The test asserts each one is
    // non-null before using it.
    TLabel* lbl5 = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* edtNewPassword = nullptr;
    TComboBox* cbb_WenTi = nullptr;
    TImage* imgIco = nullptr;
    int m_shows = 0;
    WORD m_lastKey = 0;

    // Each string must match a component name or an event handler name in the design. The table is
    // built once, in a function-local static, and returned by reference.
    static const TDesignBindings& Bindings() {
        static const TDesignBindings bindings = TDesignBindings()
            .Field("lbl5", &TDesignSampleForm::lbl5)
            .Field("Label3", &TDesignSampleForm::Label3)
            .Field("edtNewPassword", &TDesignSampleForm::edtNewPassword)
            .Field("cbb_WenTi", &TDesignSampleForm::cbb_WenTi)
            .Field("imgIco", &TDesignSampleForm::imgIco)
            .Handler("FormShow", &TDesignSampleForm::FormShow)
            .Handler("FormKeyDown", &TDesignSampleForm::FormKeyDown)
            .Handler("FormCanResize", &TDesignSampleForm::FormCanResize);
        return bindings;
    }

protected:
    // Because the constructor is protected, the test cannot construct the form directly and gets
    // it from CreateForm instead.
    explicit TDesignSampleForm(TComponent* owner) : TForm(owner) {}
};

TEST(StandardClasses, BuildAFormFromItsEmbeddedDesign) {
    const auto created = CreateForm<TDesignSampleForm>();
    TDesignSampleForm& form = *created;
    EXPECT_EQ(form.Name(), "DesignSampleForm");
    EXPECT_EQ(form.Caption(), GBK("密码修改"));
    EXPECT_EQ(form.BorderStyle(), bsToolWindow);
    EXPECT_EQ(form.ClientWidth(), 415) << "FormCanResize (width 100) is bound after the sizes are set";
    EXPECT_EQ(form.ClientHeight(), 350);
    EXPECT_EQ(form.Color(), clWhite);
    EXPECT_EQ(form.Font().Name(), GBK("宋体"));
    EXPECT_EQ(form.Font().Height(), 12);
    EXPECT_EQ(form.Font().Charset(), GB2312_CHARSET);
    EXPECT_TRUE(form.KeyPreview());
    EXPECT_EQ(form.Position(), poScreenCenter);

    // This is an ASSERT rather than an EXPECT, so the direct calls to the handlers below never go
    // through an empty handler.
    ASSERT_TRUE(form.OnShow && form.OnKeyDown && form.OnCanResize);
    form.OnShow(&form);
    EXPECT_EQ(form.m_shows, 1);
    WORD key = VK_RETURN;
    // The key is passed by reference, as FormKeyDown takes it. A shift value of 0 means no
    // modifier keys.
    form.OnKeyDown(&form, key, 0);
    EXPECT_EQ(form.m_lastKey, VK_RETURN);

    // The dynamic_cast also checks that the streamed class is TRzPanel. A missing name or a
    // different class both leave panel null.
    auto* panel = dynamic_cast<TRzPanel*>(form.FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Parent(), &form);
    EXPECT_EQ(panel->Align(), alClient);
    EXPECT_EQ(panel->BorderOuter(), fsNone);

    ASSERT_NE(form.lbl5, nullptr);
    EXPECT_EQ(form.lbl5->Parent(), panel);
    EXPECT_EQ(form.lbl5->Caption(), GBK("输入新密码："));
    EXPECT_TRUE(form.lbl5->Transparent());
    // lbl5 keeps ParentFont, so its font name comes from the form.
    EXPECT_TRUE(form.lbl5->ParentFont());
    EXPECT_EQ(form.lbl5->Font().Name(), GBK("宋体"));

    ASSERT_NE(form.Label3, nullptr);
    EXPECT_FALSE(form.Label3->AutoSize());
    EXPECT_TRUE(form.Label3->WordWrap());
    EXPECT_EQ(form.Label3->Width(), 214) << "a label that does not size itself keeps its size";
    // Label3 has its own font, whose height of 14 differs from the form's 12.
    EXPECT_FALSE(form.Label3->ParentFont());
    EXPECT_EQ(form.Label3->Font().Height(), 14);
    EXPECT_EQ(form.Label3->Font().Color(), clWhite);
    EXPECT_EQ(form.Label3->Font().Style(), TFontStyles(TFontStyle::fsBold));

    ASSERT_NE(form.edtNewPassword, nullptr);
    EXPECT_EQ(form.edtNewPassword->PasswordChar(), '*');
    EXPECT_EQ(form.edtNewPassword->MaxLength(), 16);

    ASSERT_NE(form.cbb_WenTi, nullptr);
    ASSERT_EQ(form.cbb_WenTi->Items().Count(), 2);
    EXPECT_EQ(form.cbb_WenTi->Items()[1], GBK("出生地？"));
    EXPECT_EQ(form.cbb_WenTi->ItemIndex(), 1) << "the items stream before the index";
    EXPECT_EQ(form.cbb_WenTi->ItemHeight(), 12);
    // The tab order puts the combo box before the edit.
    EXPECT_EQ(form.cbb_WenTi->TabOrder(), 0);
    EXPECT_EQ(form.edtNewPassword->TabOrder(), 1);

    ASSERT_NE(form.imgIco, nullptr);
    // The picture's width comes from the image data embedded in the design.
    EXPECT_EQ(form.imgIco->Picture().Width(), 2);
    EXPECT_TRUE(form.imgIco->Stretch());
    EXPECT_EQ(form.imgIco->Anchors(), (TAnchors{akTop, akRight}));

    auto* bar = dynamic_cast<TPanel*>(form.FindComponent("pnlBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BevelOuter(), bvLowered);
    EXPECT_EQ(bar->Caption(), "bar");

    auto* images = dynamic_cast<TImageList*>(form.FindComponent("ImageList1"));
    ASSERT_NE(images, nullptr);
    // An image list has an owner rather than a parent, so the test checks Owner instead of Parent.
    EXPECT_EQ(images->Owner(), &form);
    EXPECT_EQ(images->Width(), 24);
    EXPECT_EQ(images->Height(), 16);
}

}
