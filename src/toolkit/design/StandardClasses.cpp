/*
 * Registers the toolkit's core component classes with the design class table, each after its base,
 * with property setters in streaming order and value-name tables for enumerated properties. Name
 * tables are function-local statics built on first use and shared by every registration that
 * refers to them. RegisterStandardClasses is the entry point and only forwards to
 * RegisterCoreClasses.
 */
#include "toolkit/design/StandardClasses.h"

#include "toolkit/design/TDesignClasses.h"
#include "toolkit/TCustomForm.h"
#include "toolkit/TGraphicControl.h"

namespace {

// Only these three identifiers are listed for the form's BorderStyle property.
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

void RegisterCoreClasses(TDesignClasses& classes) {
    // Tag is TComponent's only registered property here.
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

    // Registered with no properties of its own.
    classes.Register<TGraphicControl, TControl>("TGraphicControl");

    // Adds tab order and tab stop to what TControl registers.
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

    // TForm adds no properties of its own.
    classes.Register<TForm, TCustomForm>("TForm");
}


}

// Public so that TControl's Align registration and other layers share one table.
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

// Five cursor identifiers are listed for TControl's Cursor property.
const TDesignNames<TCursor>& CursorNames() {
    static const TDesignNames<TCursor> names{{"crDefault", crDefault}, {"crArrow", crArrow},
                                             {"crIBeam", crIBeam},     {"crDrag", crDrag},
                                             {"crHandPoint", crHandPoint}};
    return names;
}

void RegisterStandardClasses(TDesignClasses& classes) { RegisterCoreClasses(classes); }
