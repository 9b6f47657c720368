#include "toolkit/design/StandardClasses.h"

#include "toolkit/TButton.h"
#include "toolkit/TComboBox.h"
#include "toolkit/TCustomForm.h"
#include "toolkit/TEdit.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TImage.h"
#include "toolkit/TImageList.h"
#include "toolkit/TLabel.h"
#include "toolkit/TPanel.h"
#include "toolkit/TRzPanel.h"
#include "toolkit/design/TDesignClasses.h"

namespace {

const TDesignNames<TFormBorderStyle>& BorderStyleNames() {
    static const TDesignNames<TFormBorderStyle> names{
        {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsToolWindow", bsToolWindow}};
    return names;
}

const TDesignNames<TPosition>& PositionNames() {
    static const TDesignNames<TPosition> names{
        {"poDesigned", poDesigned}, {"poScreenCenter", poScreenCenter}, {"poMainFormCenter", poMainFormCenter}};
    return names;
}

const TDesignNames<TTextLayout>& LayoutNames() {
    static const TDesignNames<TTextLayout> names{{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}};
    return names;
}

const TDesignNames<TFrameStyleEx>& FrameStyleNames() {
    static const TDesignNames<TFrameStyleEx> names{
        {"fsNone", fsNone},         {"fsFlat", fsFlat},     {"fsGroove", fsGroove},
        {"fsBump", fsBump},         {"fsLowered", fsLowered}, {"fsButtonDown", fsButtonDown},
        {"fsRaised", fsRaised},     {"fsButtonUp", fsButtonUp}, {"fsStatus", fsStatus},
        {"fsPopup", fsPopup},       {"fsFlatBold", fsFlatBold}, {"fsFlatRounded", fsFlatRounded}};
    return names;
}

const TDesignNames<TComboBoxStyle>& ComboBoxStyleNames() {
    static const TDesignNames<TComboBoxStyle> names{{"csDropDownList", csDropDownList}};
    return names;
}

// A password mask is written as a one-character string; '' means none.
void SetPasswordChar(TEdit& edit, const TDesignValue& value, TDesignContext&) {
    const AnsiString& text = value.AsString();
    if (text.size() > 1)
        throw EDesignValue("one character expected");
    edit.SetPasswordChar(text.empty() ? '\0' : text[0]);
}

void SetItems(TComboBox& box, const TDesignValue& value, TDesignContext&) {
    TStrings items;
    for (const AnsiString& item : value.AsList())
        items.Add(item);
    box.SetItems(items);
}

// Events stream after every property of a class, so no handler runs while a design sets the
// properties that follow it.
template <class T>
void ControlEvents(TDesignClassBuilder<T>& builder) {
    builder.Event("OnCanResize", &TControl::OnCanResize)
        .Event("OnClick", &TControl::OnClick)
        .Event("OnDblClick", &TControl::OnDblClick)
        .Event("OnMouseDown", &TControl::OnMouseDown)
        .Event("OnMouseEnter", &TControl::OnMouseEnter)
        .Event("OnMouseLeave", &TControl::OnMouseLeave)
        .Event("OnMouseMove", &TControl::OnMouseMove)
        .Event("OnMouseUp", &TControl::OnMouseUp)
        .Event("OnResize", &TControl::OnResize);
}

template <class T>
void WinControlEvents(TDesignClassBuilder<T>& builder) {
    ControlEvents(builder);
    builder.Event("OnEnter", &TWinControl::OnEnter)
        .Event("OnExit", &TWinControl::OnExit)
        .Event("OnKeyDown", &TWinControl::OnKeyDown)
        .Event("OnKeyPress", &TWinControl::OnKeyPress)
        .Event("OnKeyUp", &TWinControl::OnKeyUp);
}

void RegisterCoreClasses(TDesignClasses& classes) {
    classes.Register<TComponent>("TComponent").Property("Tag", &TComponent::SetTag);

    // The order of the classic toolkit: position and size first, fonts before ParentFont,
    // events last.
    classes.Register<TControl, TComponent>("TControl")
        .Property("Left", &TControl::SetLeft)
        .Property("Top", &TControl::SetTop)
        .Property("Width", &TControl::SetWidth)
        .Property("Height", &TControl::SetHeight)
        .Property("Cursor", &TControl::SetCursor, CursorNames())
        .Property("Hint", &TControl::SetHint)
        .Property("Align", &TControl::SetAlign, AlignNames())
        .Property("Anchors", &TControl::SetAnchors, AnchorNames())
        .Property("Color", &TControl::SetColor)
        .Property("Enabled", &TControl::SetEnabled)
        .Font("Font", &TControl::Font)
        .Property("ParentColor", &TControl::SetParentColor)
        .Property("ParentFont", &TControl::SetParentFont)
        .Property("ParentShowHint", &TControl::SetParentShowHint)
        .Property("ShowHint", &TControl::SetShowHint)
        .Property("Visible", &TControl::SetVisible);

    classes.Register<TGraphicControl, TControl>("TGraphicControl");

    classes.Register<TWinControl, TControl>("TWinControl")
        .Property("TabOrder", &TWinControl::SetTabOrder)
        .Property("TabStop", &TWinControl::SetTabStop);

    // BorderStyle before the client size: a frame change keeps the client size.
    classes.Register<TCustomForm, TWinControl>("TCustomForm")
        .Property("BorderStyle", &TCustomForm::SetBorderStyle, BorderStyleNames())
        .Property("Caption", &TControl::SetCaption)
        .Property("ClientHeight", &TControl::SetClientHeight)
        .Property("ClientWidth", &TControl::SetClientWidth)
        .Property("KeyPreview", &TCustomForm::SetKeyPreview)
        .Property("Position", &TCustomForm::SetPosition, PositionNames())
        .Apply(WinControlEvents<TCustomForm>)
        .Event("OnActivate", &TCustomForm::OnActivate)
        .Event("OnClose", &TCustomForm::OnClose)
        .Event("OnCreate", &TCustomForm::OnCreate)
        .Event("OnDeactivate", &TCustomForm::OnDeactivate)
        .Event("OnDestroy", &TCustomForm::OnDestroy)
        .Event("OnHide", &TCustomForm::OnHide)
        .Event("OnShow", &TCustomForm::OnShow);

    classes.Register<TForm, TCustomForm>("TForm");
}

// Items before ItemIndex, so a stored index finds its item; Width and Height before AutoSize and
// Caption, so a label that does not size itself keeps its stored size.
void RegisterControls(TDesignClasses& classes) {
    classes.Register<TLabel, TGraphicControl>("TLabel")
        .Property("Alignment", &TLabel::SetAlignment, AlignmentNames())
        .Property("AutoSize", &TControl::SetAutoSize)
        .Property("Caption", &TControl::SetCaption)
        .Property("ShowAccelChar", &TLabel::SetShowAccelChar)
        .Property("Transparent", &TLabel::SetTransparent)
        .Property("Layout", &TLabel::SetLayout, LayoutNames())
        .Property("WordWrap", &TLabel::SetWordWrap)
        .Apply(ControlEvents<TLabel>);

    classes.Register<TEdit, TWinControl>("TEdit")
        .Property("AutoSelect", &TEdit::SetAutoSelect)
        .Property("MaxLength", &TEdit::SetMaxLength)
        .Property("PasswordChar", SetPasswordChar)
        .Property("ReadOnly", &TEdit::SetReadOnly)
        .Property("Text", &TEdit::SetText)
        .Apply(WinControlEvents<TEdit>)
        .Event("OnChange", &TEdit::OnChange);

    classes.Register<TComboBox, TWinControl>("TComboBox")
        .Property("Style", &TComboBox::SetStyle, ComboBoxStyleNames())
        .Property("DropDownCount", &TComboBox::SetDropDownCount)
        .Property("ItemHeight", &TComboBox::SetItemHeight)
        .Property("Items.Strings", SetItems)
        .Property("ItemIndex", &TComboBox::SetItemIndex)
        .Apply(WinControlEvents<TComboBox>)
        .Event("OnChange", &TComboBox::OnChange)
        .Event("OnDropDown", &TComboBox::OnDropDown);

    classes.Register<TImage, TGraphicControl>("TImage")
        .Property("AutoSize", &TControl::SetAutoSize)
        .Property("Center", &TImage::SetCenter)
        .Picture("Picture", &TImage::Picture)
        .Property("Stretch", &TImage::SetStretch)
        .Property("Transparent", &TImage::SetTransparent)
        .Apply(ControlEvents<TImage>);

    classes.Register<TRzPanel, TWinControl>("TRzPanel")
        .Property("Alignment", &TRzPanel::SetAlignment, AlignmentNames())
        .Property("BorderInner", &TRzPanel::SetBorderInner, FrameStyleNames())
        .Property("BorderOuter", &TRzPanel::SetBorderOuter, FrameStyleNames())
        .Property("Caption", &TControl::SetCaption)
        .Property("FlatColor", &TRzPanel::SetFlatColor)
        .Property("Transparent", &TRzPanel::SetTransparent)
        .Apply(WinControlEvents<TRzPanel>);

    classes.Register<TPanel, TWinControl>("TPanel")
        .Property("Alignment", &TPanel::SetAlignment, AlignmentNames())
        .Property("BevelInner", &TPanel::SetBevelInner, BevelNames())
        .Property("BevelOuter", &TPanel::SetBevelOuter, BevelNames())
        .Property("BevelWidth", &TPanel::SetBevelWidth)
        .Property("BorderWidth", &TPanel::SetBorderWidth)
        .Property("Caption", &TControl::SetCaption)
        .Apply(WinControlEvents<TPanel>);

    classes.Register<TButton, TWinControl>("TButton")
        .Property("Caption", &TControl::SetCaption)
        .Property("ModalResult", &TButton::SetModalResult)
        .Property("Default", &TButton::SetDefault)
        .Apply(WinControlEvents<TButton>);

    classes.Register<TImageList, TComponent>("TImageList")
        .Property("Height", &TImageList::SetHeight)
        .Property("Width", &TImageList::SetWidth);
}

}

const TDesignNames<TAlign>& AlignNames() {
    static const TDesignNames<TAlign> names{{"alNone", alNone},   {"alTop", alTop},       {"alBottom", alBottom},
                                            {"alLeft", alLeft},   {"alRight", alRight},   {"alClient", alClient},
                                            {"alCustom", alCustom}};
    return names;
}

const TDesignNames<TAnchorKind>& AnchorNames() {
    static const TDesignNames<TAnchorKind> names{
        {"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}};
    return names;
}

const TDesignNames<TAlignment>& AlignmentNames() {
    static const TDesignNames<TAlignment> names{
        {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
    return names;
}

const TDesignNames<TBevelCut>& BevelNames() {
    static const TDesignNames<TBevelCut> names{
        {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
    return names;
}

const TDesignNames<TCursor>& CursorNames() {
    static const TDesignNames<TCursor> names{{"crDefault", crDefault}, {"crArrow", crArrow},
                                             {"crIBeam", crIBeam},     {"crDrag", crDrag},
                                             {"crHandPoint", crHandPoint}};
    return names;
}

void RegisterStandardClasses(TDesignClasses& classes) {
    RegisterCoreClasses(classes);
    RegisterControls(classes);
}
