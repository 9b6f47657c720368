/*
 * Keeps the accessible root in one process-wide pointer, and finds an object's index by asking its
 * parent for each child in turn.
 */
#include "platform/Accessible.h"

namespace platform {

namespace {

Accessible*& Root() {
    static Accessible* root = nullptr;
    return root;
}

}

int Accessible::IndexInParent() const {
    const Accessible* parent = Parent();
    if (!parent)
        return -1;
    for (int i = 0, count = parent->ChildCount(); i < count; ++i)
        if (parent->Child(i) == this)
            return i;
    return -1;
}

void SetAccessibleRoot(Accessible* root) { Root() = root; }

Accessible* AccessibleRoot() { return Root(); }

AccessibilityBridge* Accessibility() {
    // Checks Installed first because Current throws when no backend is installed.
    return Installed() ? Current().Accessibility() : nullptr;
}

}
