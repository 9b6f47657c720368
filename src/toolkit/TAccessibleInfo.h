#pragma once
#include "platform/Accessible.h"
#include "text/AnsiString.h"

class TStrings;

// How a control describes itself to assistive technologies (TControl::DescribeAccessible). The
// toolkit adds what it knows of every control: bounds, visibility, enabled state and focus.
struct TAccessibleInfo {
    platform::AccessibleRole role = platform::AccessibleRole::StaticText;
    // A control that only groups or decorates is left out of the tree; its children take its
    // place in its parent.
    bool ignored = true;
    // GBK. An empty name of a field is taken from the label on its left, as a sighted user reads it.
    AnsiString name;
    AnsiString description;
    AnsiString value;
    int characterCount = 0;
    // State bits beyond focus, availability and the active window.
    unsigned state = 0;
    // The default action's name; the action is the control's click.
    const char* action = nullptr;
    // A list's items become its children; `selected` is the selected one's index, or -1.
    const TStrings* items = nullptr;
    int selected = -1;
};
