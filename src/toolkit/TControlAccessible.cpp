/*
 * Answers the platform accessibility interface for one control by asking the control's
 * DescribeAccessible for a TAccessibleInfo and adding what the toolkit tracks: disabled ancestors,
 * focus and activation taken from the form, screen bounds and the control's place in the tree.
 * Controls whose description is marked ignored are left out of the tree, and their visible
 * children are lifted into the nearest described ancestor. Parts that are not controls (a form's
 * close box, a list's items) live in m_parts and are rebuilt by UpdateParts. Description and value
 * text are converted from GBK to UTF-8 on the way out.
 */
#include "toolkit/TControlAccessible.h"

#include "text/GbkChar.h"
#include "toolkit/AccessibleText.h"
#include "toolkit/FormFrame.h"
#include "toolkit/TAccessiblePart.h"
#include "toolkit/TApplicationAccessible.h"
#include "toolkit/TCustomForm.h"
#include "toolkit/TStrings.h"

using platform::AccessibleRole;

namespace {

// Input-field roles; an unnamed control with one of these roles borrows the name of its label.
bool IsField(AccessibleRole role) {
    return role == AccessibleRole::Text || role == AccessibleRole::PasswordText ||
           role == AccessibleRole::ComboBox;
}

// True only for a form whose border style yields a non-empty close box rectangle at its current
// width.
bool HasFrameCloseBox(const TControl& control) {
    auto* form = control.AsForm();
    return form && !FormFrame::CloseBoxRect(form->BorderStyle(), form->Width()).IsEmpty();
}

// A hidden child is skipped along with its whole subtree. An ignored child adds its own visible
// children instead, recursively, so the list flattens through containers that describe nothing.
void AppendChildren(const TWinControl& parent, std::vector<platform::Accessible*>& children) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* child = parent.Controls(i);
        if (!child->Visible())
            continue;
        TControlAccessible& object = child->AccessibleObject();
        if (!object.Describe().ignored)
            children.push_back(&object);
        else if (auto* group = child->AsWinControl())
            AppendChildren(*group, children);
    }
}

}

TControlAccessible::TControlAccessible(TControl& control) : m_control(control) {}

// Each part is announced destroyed before the object itself; with no bridge running, nothing is
// announced.
TControlAccessible::~TControlAccessible() {
    platform::AccessibilityBridge* bridge = platform::Accessibility();
    if (!bridge)
        return;
    for (auto& part : m_parts)
        bridge->Destroyed(*part);
    bridge->Destroyed(*this);
}

TAccessibleInfo TControlAccessible::Describe() const {
    TAccessibleInfo info;
    m_control.DescribeAccessible(info);
    // A name set through SetName overrides the described one; an empty m_name leaves the described
    // name in place.
    if (!m_name.empty())
        info.name = m_name;
    return info;
}

AccessibleRole TControlAccessible::Role() const { return Describe().role; }

std::string TControlAccessible::Name() const {
    const TAccessibleInfo info = Describe();
    // For example, an unnamed text field that has a label takes the label's described name.
    if (info.name.empty() && IsField(info.role))
        if (const TControl* label = LabelOf(m_control))
            return ReadableCaption(label->AccessibleObject().Describe().name);
    return ReadableCaption(info.name);
}

std::string TControlAccessible::Description() const { return GbkToUtf8(Describe().description); }

unsigned TControlAccessible::State() const {
    const TAccessibleInfo info = Describe();
    unsigned state = info.state;
    // Walks the whole parent chain, so one disabled ancestor makes the control unavailable even
    // when it is itself enabled.
    for (const TControl* c = &m_control; c; c = c->Parent())
        if (!c->Enabled())
            state |= platform::asUnavailable;
    const TCustomForm* form = m_control.Form();
    // The form itself is excluded from this branch. A control is reported focused only while its
    // form is also active.
    if (auto* field = m_control.AsWinControl(); field && field != form) {
        if (field->TabStop() && field->CanFocus())
            state |= platform::asFocusable;
        if (field->Focused() && form->Active())
            state |= platform::asFocused;
    }
    // An active form counts as focused itself when no control on it holds focus.
    if (form == &m_control && form->Active()) {
        state |= platform::asActive;
        if (!form->ActiveControl())
            state |= platform::asFocused;
    }
    return state;
}

TRect TControlAccessible::ScreenBounds() const {
    // A control that is not showing reports an empty rectangle. A form's bounds are already in
    // screen coordinates; any other control maps its (0, 0) to the screen.
    if (!m_control.Showing())
        return {};
    if (m_control.AsForm())
        return m_control.BoundsRect();
    const TPoint origin = m_control.ClientToScreen({0, 0});
    return Bounds(origin.X, origin.Y, m_control.Width(), m_control.Height());
}

std::string TControlAccessible::Value() const { return GbkToUtf8(Describe().value); }

int TControlAccessible::CharacterCount() const {
    const TAccessibleInfo info = Describe();
    // A characterCount of zero falls back to counting the GBK characters of the value.
    return info.characterCount ? info.characterCount : int(GbkCharCount(info.value));
}

std::string TControlAccessible::DefaultAction() const {
    const char* action = Describe().action;
    return action ? action : "";
}

bool TControlAccessible::DoDefaultAction() {
    // Returns false when no action is described or no platform is installed. The click is posted
    // to run later; the tracker skips a control destroyed meanwhile, and a control disabled by
    // then is not clicked.
    if (!Describe().action || !platform::Installed())
        return false;
    TControl& control = m_control;
    platform::Current().PostTask([&control, alive = TComponentTracker(&control)] {
        if (alive.Alive() && control.Enabled())
            control.Click();
    });
    return true;
}

platform::Accessible* TControlAccessible::Parent() const {
    // Forms hang under the application object. Any other control reports its nearest ancestor that
    // is not ignored, which matches the flattened child lists built by AppendChildren.
    if (m_control.AsForm())
        return &ApplicationAccessible();
    for (TWinControl* parent = m_control.Parent(); parent; parent = parent->Parent()) {
        TControlAccessible& object = parent->AccessibleObject();
        if (!object.Describe().ignored)
            return &object;
    }
    return nullptr;
}

int TControlAccessible::ChildCount() const { return int(Children().size()); }

platform::Accessible* TControlAccessible::Child(int index) const {
    const std::vector<platform::Accessible*> children = Children();
    // The list is rebuilt on every call; an index out of range gives nullptr.
    return index >= 0 && std::size_t(index) < children.size() ? children[std::size_t(index)] : nullptr;
}

platform::NativeHandle TControlAccessible::Window() const {
    auto* form = m_control.AsForm();
    // Returns 0 for a non-form, or for a form that has no native window yet.
    return form && form->NativeWindow() ? form->NativeWindow()->Handle() : 0;
}

// Parts are brought up to date first, then listed in order: the close box, then the visible child
// controls, then the item parts.
std::vector<platform::Accessible*> TControlAccessible::Children() const {
    const TAccessibleInfo info = Describe();
    UpdateParts(info);
    std::vector<platform::Accessible*> children;
    for (auto& part : m_parts)
        if (part->Kind() == TAccessiblePart::TKind::CloseBox)
            children.push_back(part.get());
    if (auto* group = m_control.AsWinControl())
        AppendChildren(*group, children);
    for (auto& part : m_parts)
        if (part->Kind() == TAccessiblePart::TKind::Item)
            children.push_back(part.get());
    return children;
}

// Parts are kept only when both the close-box presence and the total count are unchanged. For
// example, a list with 3 items keeps its 3 parts; going to 4 items discards all 3 and makes 4 new
// ones.
void TControlAccessible::UpdateParts(const TAccessibleInfo& info) const {
    const bool closeBox = HasFrameCloseBox(m_control);
    const int items = info.items ? info.items->Count() : 0;
    const std::size_t wanted = std::size_t(closeBox) + std::size_t(items);
    const bool hadCloseBox = !m_parts.empty() && m_parts.front()->Kind() == TAccessiblePart::TKind::CloseBox;
    if (hadCloseBox == closeBox && m_parts.size() == wanted)
        return;
    platform::AccessibilityBridge* bridge = platform::Accessibility();
    for (auto& part : m_parts)
        if (bridge)
            bridge->Destroyed(*part);
    m_parts.clear();
    // The parts take a non-const owner, but UpdateParts runs from const queries.
    auto& self = const_cast<TControlAccessible&>(*this);
    if (closeBox)
        m_parts.push_back(std::make_unique<TAccessiblePart>(self, TAccessiblePart::TKind::CloseBox, 0));
    for (int i = 0; i < items; ++i)
        m_parts.push_back(std::make_unique<TAccessiblePart>(self, TAccessiblePart::TKind::Item, i));
}
