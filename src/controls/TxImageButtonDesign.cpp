/*
 * Makes TxImageButton known to the design reader. Register chains one entry per published
 * property, event or font onto the class entry, which names TGraphicControl as its base.
 * TControl's setters serve the inherited properties and TxImageButton's own setters serve the
 * rest. Enumerated properties carry a table of identifier names, such as the one
 * NormalPicKindNames builds for NormalPicKind. RegisterImageButtonClass is the only entry point:
 * it installs the standard controls on every call but runs Register just once.
 */
#include "controls/TxImageButtonDesign.h"

#include "controls/StandardControls.h"
#include "controls/TImageList.h"
#include "controls/TPopupMenu.h"
#include "controls/TxImageButton.h"
#include "toolkit/design/StandardClasses.h"
#include "toolkit/design/TDesignClasses.h"

namespace {

// Pairs each NormalPicKind identifier that may appear in a design with its enum value, spelled the
// same as the enumerator it stands for.
const TDesignNames<TNormalPicKind>& NormalPicKindNames() {
    // A function-local static is built on the first call, with thread-safe initialisation, and
    // kept for the life of the program, so every caller shares this one table.
    static const TDesignNames<TNormalPicKind> names{
        {"bkCustom", bkCustom}, {"bkOK", bkOK},       {"bkCancel", bkCancel}, {"bkHelp", bkHelp},
        {"bkYes", bkYes},       {"bkNo", bkNo},       {"bkClose", bkClose},   {"bkAbort", bkAbort},
        {"bkRetry", bkRetry},   {"bkIgnore", bkIgnore}, {"bkAll", bkAll}};
    return names;
}

// The order is the streaming order: CheckStyle before Down, so a stored Down takes effect on a
// check-style button, and NormalButtonStyle before NormalPicKind, so a stored kind loads its glyph.
void Register() {
    using B = TxImageButton;
    // The quoted strings are the names a design uses, so each must stay spelled exactly as here,
    // odd spellings included. Property entries that carry a names table (Align, Anchors,
    // CaptionAligment, NormalPicKind) take identifiers. Event entries bind member handlers, and
    // Font entries bind the control's font members.
    DesignClasses()
        .Register<B, TGraphicControl>("TxImageButton")
        .Property("Align", &TControl::SetAlign, AlignNames())
        .Property("Anchors", &TControl::SetAnchors, AnchorNames())
        .Property("AutoSize", &TControl::SetAutoSize)
        .Property("Center", &B::SetCenter)
        .Property("CheckStyle", &B::SetCheckStyle)
        .Property("CheckHotTrack", &B::SetCheckHotTrack)
        .Property("LaveAllControlFocuOnClick", &B::SetLaveAllControlFocuOnClick)
        .Property("Down", &B::SetDown)
        .Property("Enabled", &B::SetEnabled)
        .Property("Caption", &TControl::SetCaption)
        .Property("CaptionAligment", &B::SetCaptionAligment, AlignmentNames())
        .Property("ShowCaption", &B::SetShowCaption)
        .Property("CaptionDownOffset", &B::SetCaptionDownOffset)
        .Property("IncrementalDisplay", &B::SetIncrementalDisplay)
        .Property("ParentShowHint", &TControl::SetParentShowHint)
        .Property("PictureUp", &B::SetPictureUp)
        .Property("PictureHot", &B::SetPictureHot)
        .Property("PictureDown", &B::SetPictureDown)
        .Property("PictureDisable", &B::SetPictureDisable)
        .Property("Group2_PictureUp", &B::SetGroup2_PictureUp)
        .Property("Group2_PictureHot", &B::SetGroup2_PictureHot)
        .Property("Group2_PictureDown", &B::SetGroup2_PictureDown)
        .Property("Group2_PictureDisable", &B::SetGroup2_PictureDisable)
        .Property("UsingPictureGroup2", &B::SetUsingPictureGroup2)
        .Property("PopupMenu", &TControl::SetPopupMenu)
        .Property("Proportional", &B::SetProportional)
        .Property("ShowHint", &TControl::SetShowHint)
        .Property("Stretch", &B::SetStretch)
        .Property("Transparent", &B::SetTransparent)
        .Property("Visible", &TControl::SetVisible)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnCheckStateChanging", &B::OnCheckStateChanging)
        .Event("OnCheckStateChanged", &B::OnCheckStateChanged)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseEnter", &TControl::OnMouseEnter)
        .Event("OnMouseLevel", &B::OnMouseLevel)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Property("Flat", &B::SetFlat)
        .Font("Font", &TControl::Font)
        .Property("NormalButtonStyle", &B::SetNormalButtonStyle)
        .Property("NormalButtonColor", &B::SetNormalButtonColor)
        .Property("NormalPicKind", &B::SetNormalPicKind, NormalPicKindNames())
        .Property("NormalButtonImgLeftMargin", &B::SetNormalButtonImgLeftMargin)
        .Property("NormalButtonDrawBorder", &B::SetNormalButtonDrawBorder)
        .Property("NormalButtonAllPicEnabled", &B::SetNormalButtonAllPicEnabled)
        .Property("ModalResult", &B::SetModalResult)
        .Property("Images", &B::SetImages)
        .Property("DisabledImages", &B::SetDisabledImages)
        .Property("HotImages", &B::SetHotImages)
        .Property("DownImages", &B::SetDownImages)
        .Font("FontHot", &B::FontHot)
        .Font("FontDown", &B::FontDown)
        .Font("FontDisable", &B::FontDisable)
        .Property("PictureUpImageIndex", &B::SetPictureUpImageIndex)
        .Property("PictureHotImageIndex", &B::SetPictureHotImageIndex)
        .Property("PictureDownImageIndex", &B::SetPictureDownImageIndex)
        .Property("PictureDisableImageIndex", &B::SetPictureDisableImageIndex)
        .Property("Group2_PictureUpImageIndex", &B::SetGroup2_PictureUpImageIndex)
        .Property("Group2_PictureHotImageIndex", &B::SetGroup2_PictureHotImageIndex)
        .Property("Group2_PictureDownImageIndex", &B::SetGroup2_PictureDownImageIndex)
        .Property("Group2_PictureDisableImageIndex", &B::SetGroup2_PictureDisableImageIndex);
}

}

void RegisterImageButtonClass() {
    InstallStandardControls();
    // The static bool's initialiser calls Register through the comma operator and yields true. C++
    // runs that initialiser only once, even when threads race, so later calls skip it. The void
    // cast only silences the unused-variable warning.
    static const bool registered = (Register(), true);
    (void)registered;
}
