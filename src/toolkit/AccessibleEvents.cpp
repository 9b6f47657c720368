/*
 * Forwards control changes to the platform accessibility bridge. Each public function names the
 * bridge method to call, which is invoked through a pointer to member.
 */
#include "toolkit/AccessibleEvents.h"

#include "toolkit/TControl.h"
#include "toolkit/TControlAccessible.h"

namespace {

template <typename Notify>
void Tell(TControl& control, Notify notify) {
    // A null bridge means nothing listens, and the notification is skipped.
    if (platform::AccessibilityBridge* bridge = platform::Accessibility())
        (bridge->*notify)(control.AccessibleObject());
}

// Changes of what is not on screen are not told: a form being built, a hidden field.
template <typename Notify>
void TellShowing(TControl& control, Notify notify) {
    if (control.Showing())
        Tell(control, notify);
}

}

void AccessibleFocusChanged(TControl& control) {
    TellShowing(control, &platform::AccessibilityBridge::FocusChanged);
}

void AccessibleNameChanged(TControl& control) {
    TellShowing(control, &platform::AccessibilityBridge::NameChanged);
}

void AccessibleValueChanged(TControl& control) {
    TellShowing(control, &platform::AccessibilityBridge::ValueChanged);
}

// Window shown and hidden are told whether or not the form is showing.
void AccessibleWindowShown(TControl& form) {
    Tell(form, &platform::AccessibilityBridge::WindowShown);
}

void AccessibleWindowHidden(TControl& form) {
    Tell(form, &platform::AccessibilityBridge::WindowHidden);
}
