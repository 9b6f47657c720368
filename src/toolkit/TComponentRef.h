#pragma once
#include "toolkit/TComponent.h"

// A pointer to a component that reads nullptr from the moment the component's destruction
// begins, so that whoever holds one never has to be told to let go of it.
template <class T>
class TComponentRef {
public:
    TComponentRef() = default;
    TComponentRef(T* component) : m_component(component), m_tracker(component) {}
    TComponentRef& operator=(T* component) { return *this = TComponentRef(component); }

    T* Get() const { return m_tracker.Alive() ? m_component : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    // Whether this was set to `component`, even one whose destruction has begun: compares the
    // addresses only, never reads the component.
    bool Names(const TComponent* component) const { return component && m_component == component; }

private:
    T* m_component = nullptr;
    TComponentTracker m_tracker{nullptr};
};
