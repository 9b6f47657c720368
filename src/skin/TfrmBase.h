#pragma once
#include "toolkit/TCustomForm.h"
#include "toolkit/design/TDesignBindings.h"

class TLabel;
class TxImageButton;
class TxImagePanel;

// A borderless form that draws its own frame from the skin: a 29-pixel title bar with a caption
// label and close, maximise and minimise buttons, and left, right and bottom edges. It moves by
// its title bar, maximises and restores through the maximise button (whose second picture group
// is the one record of being maximised), minimises the application, closes, and never grows
// beyond the work area. Dialogs derive from it and fill the area the frame leaves free.
//
// Creating it reads the skin's frame pictures. The first failure ends that, what was loaded
// stays, the error's text is shown in the standard error box and the form still opens.
//
// Made by CreateForm<TfrmBase> from the design TfrmBase.dfm, or as the base of a derived form.
class TfrmBase : public TForm {
public:
    const char* ClassName() const override { return "TfrmBase"; }

    // The components and handlers that designs of this form and of derived forms bind.
    static const TDesignBindings& Bindings();
    // The base form, the image panel and the image button, for this design and derived ones.
    static void RegisterDesignClasses();

    TxImagePanel* xImgFrmTop = nullptr;
    TLabel* lbFormCaption = nullptr;
    TxImageButton* xImgClose = nullptr;
    TxImageButton* xImgMax = nullptr;
    TxImageButton* xImgMin = nullptr;
    TxImagePanel* xImgFrmLeft = nullptr;
    TxImagePanel* xImgFrmRight = nullptr;
    TxImagePanel* xImgFrmButton = nullptr;

    void FormCreate(TComponent* Sender);
    void FormDestroy(TComponent* Sender);
    void FormCanResize(TComponent* Sender, int& NewWidth, int& NewHeight, bool& Resize);
    void xImgFrmTopMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void xImgFrmTopDblClick(TComponent* Sender);
    void xImgFrmTopMouseMove(TComponent* Sender, TShiftState Shift, int X, int Y);
    void xImgFrmTopMouseLeave(TComponent* Sender);
    void xImgMaxClick(TComponent* Sender);
    void xImgMinClick(TComponent* Sender);
    void xImgCloseClick(TComponent* Sender);

    // Loads the frame's sixteen pictures from the style folder, stopping at the first failure.
    void LoadSkinImages();
    // The close button shows only a picture: assistive technologies are given its name.
    void Loaded() override;

protected:
    explicit TfrmBase(TComponent* owner) : TForm(owner) {}
};
