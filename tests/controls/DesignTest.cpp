/*
 * Reads a form design text with ReadDesign and checks that TxImageButton properties and event
 * handlers from the text reach the buttons. TfrmButtons uses TDesignBindings to bind the object
 * names in the text to its button fields and the handler names to its methods. The file lookup
 * serves the design text under the form's file name and passes every other name, such as the
 * picture files, to the embedded design files.
 */
#include "ButtonFixture.h"

#include "controls/TxImageButtonDesign.h"
#include "toolkit/design/DesignReader.h"

namespace {

class TfrmButtons : public TForm {
public:
    explicit TfrmButtons(TComponent* owner) : TForm(owner) {}
    // ClassName must match the name ReadDesign is given and the name registered in DesignClasses.
    const char* ClassName() const override { return "TfrmButtons"; }

    void OkClick(TComponent*) { ++m_clicks; }
    void OkMouseLevel(TComponent*) { ++m_leaves; }

    // The bindings are built once. Their strings must match the object names and handler names in
    // kDesign exactly.
    static const TDesignBindings& Bindings() {
        static const TDesignBindings bindings = TDesignBindings()
                                                    .Field("xImgOk", &TfrmButtons::xImgOk)
                                                    .Field("xImgGlyph", &TfrmButtons::xImgGlyph)
                                                    .Handler("OkClick", &TfrmButtons::OkClick)
                                                    .Handler("OkMouseLevel", &TfrmButtons::OkMouseLevel);
        return bindings;
    }

    TxImageButton* xImgOk = nullptr;
    TxImageButton* xImgGlyph = nullptr;
    int m_clicks = 0;
    int m_leaves = 0;
};

// Properties written out of streaming order on purpose: Down before CheckStyle, NormalPicKind
// before NormalButtonStyle. The reader applies them in the order the class registered.
constexpr const char* kDesign = R"(object frmButtons: TfrmButtons
  Left = 0
  Top = 0
  object xImgOk: TxImageButton
    Left = 10
    Top = 20
    Width = 79
    Height = 27
    Cursor = crHandPoint
    Down = True
    CheckStyle = True
    Caption = '确  定(&Y)'
    CaptionAligment = taLeftJustify
    CaptionDownOffset = 2
    PictureUp = 'BBOK.bmp'
    PictureDown = 'BBCANCEL.bmp'
    ModalResult = 1
    LaveAllControlFocuOnClick = False
    FontHot.Color = clRed
    FontDisable.Height = 14
    OnClick = OkClick
    OnMouseLevel = OkMouseLevel
  end
  object xImgGlyph: TxImageButton
    NormalPicKind = bkHelp
    NormalButtonStyle = True
    NormalButtonColor = clWhite
    Flat = True
  end
end
)";

TEST(ImageButtonDesignTest, ADesignPlacesTheButtonWithItsPublishedProperties) {
    RegisterImageButtonClass();
    // The pictures are the stock glyphs embedded in the library.
    auto files = [](std::string_view name) -> std::optional<std::string_view> {
        if (name == "TfrmButtons.dfm")
            return std::string_view(kDesign);
        return EmbeddedDesignFiles()(name);
    };
    // Registration happens only when the name is absent, so repeated runs in one process do not
    // register it twice.
    if (!DesignClasses().Find("TfrmButtons"))
        DesignClasses().Register<TfrmButtons, TForm>("TfrmButtons");
    TfrmButtons form(nullptr);
    ReadDesign(form, "TfrmButtons", TfrmButtons::Bindings(), files);

    ASSERT_NE(form.xImgOk, nullptr);
    TxImageButton& ok = *form.xImgOk;
    EXPECT_EQ(ok.BoundsRect(), Bounds(10, 20, 79, 27));
    EXPECT_TRUE(ok.CheckStyle());
    EXPECT_TRUE(ok.Down()) << "CheckStyle streams before Down";
    // Because the button is down, the current picture is PictureDown, loaded from the embedded
    // file named in the design.
    EXPECT_EQ(ok.CurrentPicture().Bitmap().GetPixel(2, 2), RGB(128, 0, 0)) << "the down picture, a red cross";
    EXPECT_EQ(ok.Caption(), GBK("确  定(&Y)"));
    EXPECT_EQ(ok.CaptionAligment(), taLeftJustify);
    EXPECT_EQ(ok.CaptionDownOffset(), 2);
    // The design writes ModalResult = 1, which reads back as mrOk.
    EXPECT_EQ(ok.ModalResult(), mrOk);
    EXPECT_FALSE(ok.LaveAllControlFocuOnClick());
    EXPECT_EQ(ok.FontHot().Color(), clRed);
    EXPECT_EQ(ok.FontDisable().Height(), 14);
    ASSERT_TRUE(ok.OnClick);
    // Calling the bound handlers directly reaches the form's methods once each, which the counters
    // confirm.
    ok.OnClick(&ok);
    ok.OnMouseLevel(&ok);
    EXPECT_EQ(form.m_clicks, 1);
    EXPECT_EQ(form.m_leaves, 1);

    ASSERT_NE(form.xImgGlyph, nullptr);
    TxImageButton& glyph = *form.xImgGlyph;
    EXPECT_TRUE(glyph.NormalButtonStyle());
    EXPECT_EQ(glyph.NormalPicKind(), bkHelp) << "NormalButtonStyle streams before NormalPicKind";
    // The design gives no PictureUp for this button. It is filled from the NormalPicKind glyph.
    EXPECT_EQ(glyph.PictureUp().Width(), 18);
    EXPECT_EQ(glyph.NormalButtonColor(), clWhite);
    EXPECT_TRUE(glyph.Flat());
}

}
