#pragma once

class TControl;

// Tells a running assistive technology what changed; nothing when none listens.
void AccessibleFocusChanged(TControl& control);
void AccessibleNameChanged(TControl& control);
void AccessibleValueChanged(TControl& control);
void AccessibleWindowShown(TControl& form);
void AccessibleWindowHidden(TControl& form);
