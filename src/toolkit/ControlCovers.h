#pragma once
#include "toolkit/TComponentRef.h"
#include "toolkit/TWinControl.h"

// Whether `ref` is `control` or a control inside it. A control whose destruction has begun is
// recognised by its address alone.
template <class T>
bool Covers(const TControl* control, const TComponentRef<T>& ref) {
    if (ref.Names(control))
        return true;
    for (const TControl* c = ref.Get(); c; c = c->Parent())
        if (c == control)
            return true;
    return false;
}
