#pragma once
#include "platform/Platform.h"

#include <vector>

namespace platform {

// The window that takes input in place of `window`: itself when enabled, else the enabled window
// it owns, searched through the windows it owns, the newest first (the top of a modal stack);
// nullptr when there is none. `windows` lists the backend's windows oldest first; a window offers
// Enabled(), Visible(), Kind(), Owner() and Handle().
template <class W>
W* InputTarget(W& window, const std::vector<W*>& windows) {
    if (window.Enabled())
        return &window;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        W* owned = *it;
        if (owned != &window && owned->Visible() && owned->Kind() == WindowKind::TopLevel &&
            owned->Owner() == window.Handle())
            if (W* target = InputTarget(*owned, windows))
                return target;
    }
    return nullptr;
}

}
