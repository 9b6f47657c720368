/*
 * Renders an accessible object tree as indented text, one line per object, so tests can compare
 * the accessibility view as a string. RoleText and StateText turn the enum and the state bit mask
 * into words, and Append walks the tree depth first.
 */
#include "support/AccessibleTreeText.h"

using platform::AccessibleRole;

// Any role outside the switch, including future ones, prints as "?".
const char* RoleText(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Application: return "application";
    case AccessibleRole::Dialog: return "dialog";
    case AccessibleRole::Alert: return "alert";
    case AccessibleRole::StaticText: return "static text";
    case AccessibleRole::Text: return "text";
    case AccessibleRole::PasswordText: return "password text";
    case AccessibleRole::ComboBox: return "combo box";
    case AccessibleRole::ListItem: return "list item";
    case AccessibleRole::PushButton: return "push button";
    }
    return "?";
}

namespace {

std::string StateText(unsigned state) {
    // Names come out in this table's order, whatever order the bits have; bits not listed are
    // dropped. For example asFocused|asFocusable prints "focusable focused".
    static const std::pair<unsigned, const char*> names[] = {
        {platform::asFocusable, "focusable"}, {platform::asFocused, "focused"},
        {platform::asUnavailable, "unavailable"}, {platform::asProtected, "protected"},
        {platform::asReadOnly, "read-only"}, {platform::asDefault, "default"},
        {platform::asSelectable, "selectable"}, {platform::asSelected, "selected"},
        {platform::asModal, "modal"}, {platform::asActive, "active"}, {platform::asEditable, "editable"},
    };
    std::string text;
    for (const auto& [bit, name] : names) {
        if (!(state & bit))
            continue;
        if (!text.empty())
            text += ' ';
        text += name;
    }
    return text;
}

void Append(const platform::Accessible& object, int depth, std::string& out) {
    // Two spaces of indent per level; role and quoted name always appear, and the parts below only
    // when they are non-empty or non-zero.
    out += std::string(std::size_t(depth) * 2, ' ') + RoleText(object.Role()) + " \"" + object.Name() + "\"";
    if (const std::string description = object.Description(); !description.empty())
        out += " (" + description + ")";
    if (const std::string state = StateText(object.State()); !state.empty())
        out += " [" + state + "]";
    if (const std::string value = object.Value(); !value.empty())
        out += " value=\"" + value + "\"";
    if (const int chars = object.CharacterCount())
        out += " chars=" + std::to_string(chars);
    if (const std::string action = object.DefaultAction(); !action.empty())
        out += " action=" + action;
    out += "\n";
    // Children follow their parent at depth + 1, so the text is a pre-order walk.
    for (int i = 0, count = object.ChildCount(); i < count; ++i)
        Append(*object.Child(i), depth + 1, out);
}

}

std::string AccessibleTreeText(const platform::Accessible& object) {
    std::string text;
    Append(object, 0, text);
    return text;
}
