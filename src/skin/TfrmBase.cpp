/*
 * A borderless form that draws its own title bar, edges and caption buttons from the skin's
 * pictures. Designs reach its fields and handlers by name through Bindings. FormCreate removes the
 * system border and loads the pictures. A press on the title bar hands the move to the system. The
 * max button's picture group records whether the form is maximized.
 */
#include "skin/TfrmBase.h"

#include "controls/TLabel.h"
#include "controls/TxImageButton.h"
#include "skin/SkinClasses.h"
#include "skin/SkinFiles.h"
#include "skin/SkinPath.h"
#include "skin/TxImagePanel.h"
#include "toolkit/TApplication.h"
#include "toolkit/TControlAccessible.h"
#include "toolkit/TScreen.h"

#include <utility>

namespace {

// SC_MOVE with the caption hit-test code: the move the system starts for a drag on a caption.
constexpr std::intptr_t kMoveByCaption = SC_MOVE + 2;

}

// Makes the skin's classes known before the form's design is read.
void TfrmBase::RegisterDesignClasses() {
    RegisterSkinClasses();
}

const TDesignBindings& TfrmBase::Bindings() {
    // Built once, on the first call: each design name maps to the member field or handler it
    // fills.
    static const TDesignBindings bindings = TDesignBindings()
        .Field("xImgFrmTop", &TfrmBase::xImgFrmTop)
        .Field("lbFormCaption", &TfrmBase::lbFormCaption)
        .Field("xImgClose", &TfrmBase::xImgClose)
        .Field("xImgMax", &TfrmBase::xImgMax)
        .Field("xImgMin", &TfrmBase::xImgMin)
        .Field("xImgFrmLeft", &TfrmBase::xImgFrmLeft)
        .Field("xImgFrmRight", &TfrmBase::xImgFrmRight)
        .Field("xImgFrmButton", &TfrmBase::xImgFrmButton)
        .Handler("FormCreate", &TfrmBase::FormCreate)
        .Handler("FormDestroy", &TfrmBase::FormDestroy)
        .Handler("FormCanResize", &TfrmBase::FormCanResize)
        .Handler("xImgFrmTopMouseDown", &TfrmBase::xImgFrmTopMouseDown)
        .Handler("xImgFrmTopDblClick", &TfrmBase::xImgFrmTopDblClick)
        .Handler("xImgFrmTopMouseMove", &TfrmBase::xImgFrmTopMouseMove)
        .Handler("xImgFrmTopMouseLeave", &TfrmBase::xImgFrmTopMouseLeave)
        .Handler("xImgMaxClick", &TfrmBase::xImgMaxClick)
        .Handler("xImgMinClick", &TfrmBase::xImgMinClick)
        .Handler("xImgCloseClick", &TfrmBase::xImgCloseClick);
    return bindings;
}

void TfrmBase::FormCreate(TComponent* Sender) {
    // The system border is removed because the skin pictures draw the frame.
    SetBorderStyle(bsNone);
    // Nothing catches here, so a skin that cannot be read makes its exception leave FormCreate.
    LoadSkinImages();
}

void TfrmBase::FormDestroy(TComponent* Sender) {}

// Only shrinks the requested size to the work area and leaves Resize as it came. For example, a
// 1920×1040 work area and a 2000×900 request give 1920×900.
void TfrmBase::FormCanResize(TComponent* Sender, int& NewWidth, int& NewHeight, bool& Resize) {
    const TRect workArea = Screen->WorkAreaRect();
    if (workArea.Width() < NewWidth)
        NewWidth = workArea.Width();
    if (workArea.Height() < NewHeight)
        NewHeight = workArea.Height();
}

void TfrmBase::xImgFrmTopMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    // While maximized, with the max button on picture group 2, the title bar does not move the
    // window.
    if (xImgMax->Visible() && xImgMax->UsingPictureGroup2())
        return;
    // The capture is released so that the system's move loop can take the mouse. kMoveByCaption
    // starts the move as a caption drag would.
    ReleaseCapture();
    Perform(WM_SYSCOMMAND, kMoveByCaption, 0);
}

void TfrmBase::xImgFrmTopDblClick(TComponent* Sender) {
    // A double-click toggles the size only when the max button is shown.
    if (xImgMax->Visible())
        xImgMaxClick(xImgMax);
}

void TfrmBase::xImgFrmTopMouseMove(TComponent* Sender, TShiftState Shift, int X, int Y) {}

void TfrmBase::xImgFrmTopMouseLeave(TComponent* Sender) {}

void TfrmBase::xImgMaxClick(TComponent* Sender) {
    // Group 2 marks the maximized state, so each click switches both the window state and the
    // button's pictures.
    if (xImgMax->UsingPictureGroup2()) {
        SetWindowState(wsNormal);
        xImgMax->SetUsingPictureGroup2(false);
    } else {
        SetWindowState(wsMaximized);
        xImgMax->SetUsingPictureGroup2(true);
    }
}

void TfrmBase::xImgMinClick(TComponent* Sender) {
    // Minimizes the application, not only this form.
    Application->Minimize();
}

void TfrmBase::xImgCloseClick(TComponent* Sender) {
    Close();
}

void TfrmBase::Loaded() {
    TForm::Loaded();
    // A design may lack xImgClose. The picture-only close button gets a name for accessibility
    // tools.
    if (xImgClose)
        xImgClose->AccessibleObject().SetName(GBK("关闭"));
}

void TfrmBase::LoadSkinImages() {
    // The skin path is read afresh on every call, so a changed style file applies to the next form
    // created.
    const std::string folder = GetSkinPath();
    using namespace SkinFiles;
    // Pairs each picture with its file, and every pressed picture reuses its up file. The
    // components are used without null checks, so each one listed must exist.
    const std::pair<TPicture*, const char*> steps[] = {
        {&xImgFrmTop->Image(), FrameTop},
        {&xImgFrmLeft->Image(), FrameLeft},
        {&xImgFrmRight->Image(), FrameRight},
        {&xImgFrmButton->Image(), FrameBottom},
        {&xImgMax->PictureUp(), NormalUp},
        {&xImgMax->PictureHot(), NormalHot},
        {&xImgMax->PictureDown(), NormalUp},
        {&xImgMax->Group2_PictureUp(), MaxUp},
        {&xImgMax->Group2_PictureHot(), MaxHot},
        {&xImgMax->Group2_PictureDown(), MaxUp},
        {&xImgClose->PictureUp(), CloseUp},
        {&xImgClose->PictureHot(), CloseHot},
        {&xImgClose->PictureDown(), CloseUp},
        {&xImgMin->PictureUp(), MinUp},
        {&xImgMin->PictureHot(), MinHot},
        {&xImgMin->PictureDown(), MinUp},
    };
    // Loads the pictures in order. The first file that fails throws, and the later pictures stay
    // as they were.
    for (const auto& [picture, file] : steps)
        picture->LoadFromFile(folder + file);
}
