/*
 * Registers the design classes of the standard controls. Each stored property name is mapped to a
 * setter, each enumeration's stored names to its values, and each control to its base class and
 * event set. Small adapter functions convert values whose stored form differs from the setter's
 * argument. InstallStandardControls runs the registration and installs ShowErrorBox as the
 * application's error box, once per process however often it is called.
 */
#include "controls/StandardControls.h"

#include "controls/TButton.h"
#include "controls/TComboBox.h"
#include "controls/TEdit.h"
#include "controls/TErrorBox.h"
#include "controls/TImage.h"
#include "controls/TImageList.h"
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "controls/TRzPanel.h"
#include "toolkit/design/StandardClasses.h"
#include "toolkit/TApplication.h"

namespace {

const TDesignNames<TTextLayout>& LayoutNames() {
    // Built on first use and kept for the process; each pair maps the identifier written in a
    // design to its enumeration value.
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
    // Only csDropDownList has a stored name here.
    static const TDesignNames<TComboBoxStyle> names{{"csDropDownList", csDropDownList}};
    return names;
}

// A password mask is written as a one-character string; '' means none.
void SetPasswordChar(TEdit& edit, const TDesignValue& value, TDesignContext&) {
    const AnsiString& text = value.AsString();
    // More than one character throws EDesignValue; an empty string becomes '\0', which TEdit's
    // accessible description treats as no mask.
    if (text.size() > 1)
        throw EDesignValue("one character expected");
    edit.SetPasswordChar(text.empty() ? '\0' : text[0]);
}

void SetItems(TComboBox& box, const TDesignValue& value, TDesignContext&) {
    TStrings items;
    // The stored list is copied into a TStrings and handed over in one SetItems call.
    for (const AnsiString& item : value.AsList())
        items.Add(item);
    box.SetItems(items);
}

// Items before ItemIndex, so a stored index finds its item; Width and Height before AutoSize and
// Caption, so a label that does not size itself keeps its stored size.
void RegisterControls(TDesignClasses& classes) {
    // TLabel and TImage take ControlEvents, the windowed controls WinControlEvents plus any events
    // of their own.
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

    // TComboBox::SetItemIndex throws "List index out of bounds" for any index beyond the items
    // already set.
    classes.Register<TComboBox, TWinControl>("TComboBox")
        .Property("Style", &TComboBox::SetStyle, ComboBoxStyleNames())
        .Property("DropDownCount", &TComboBox::SetDropDownCount)
        .Property("ItemHeight", &TComboBox::SetItemHeight)
        .Property("Items.Strings", SetItems)
        .Property("ItemIndex", &TComboBox::SetItemIndex)
        .Apply(WinControlEvents<TComboBox>)
        .Event("OnChange", &TComboBox::OnChange)
        .Event("OnDropDown", &TComboBox::OnDropDown);

    // Picture is bound through its accessor, not through a setter.
    classes.Register<TImage, TGraphicControl>("TImage")
        .Property("AutoSize", &TControl::SetAutoSize)
        .Property("Center", &TImage::SetCenter)
        .Picture("Picture", &TImage::Picture)
        .Property("Stretch", &TImage::SetStretch)
        .Property("Transparent", &TImage::SetTransparent)
        .Apply(ControlEvents<TImage>);

    // The Rz panel's borders take the wider frame-style names; the plain panel's bevels take
    // BevelNames.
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

    // A plain component: no events are applied.
    classes.Register<TImageList, TComponent>("TImageList")
        .Property("Height", &TImageList::SetHeight)
        .Property("Width", &TImageList::SetWidth);
}

}

void InstallStandardControls() {
    // A function-local static is initialised exactly once, even when calls race from several
    // threads, so every later call does nothing.
    static const bool installed = [] {
        RegisterControls(DesignClasses());
        // The error box is installed in the same one-time step, so repeated installs never replace
        // a box set in between.
        Application->SetErrorBox(ShowErrorBox);
        return true;
    }();
    (void)installed;
}
