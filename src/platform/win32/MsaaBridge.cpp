/*
 * Connects toolkit Accessible objects to MSAA. Wrapper creates one MsaaObject per object the first
 * time it is needed. Announce gives each windowless object it names a positive id from a counter,
 * kept in two maps, and sends that id negated in the event so that ObjectOfId can map it back.
 * Destroyed removes an object's wrapper and its id; the destructor removes every remaining
 * wrapper.
 */
#include "platform/win32/MsaaBridge.h"

#include "platform/win32/MsaaObject.h"

namespace platform {

MsaaBridge::~MsaaBridge() {
    for (auto& [object, wrapper] : m_wrappers) {
        // Disconnecting first means a client that still holds a reference gets
        // CO_E_OBJNOTCONNECTED instead of reaching a freed Accessible.
        wrapper->Disconnect();
        wrapper->Release();
    }
}

MsaaObject& MsaaBridge::Wrapper(Accessible& object) {
    auto it = m_wrappers.find(&object);
    if (it == m_wrappers.end())
        it = m_wrappers.emplace(&object, new MsaaObject(*this, object)).first;
    return *it->second;
}

IDispatch* MsaaBridge::Dispatch(Accessible* object) {
    if (!object)
        return nullptr;
    MsaaObject& wrapper = Wrapper(*object);
    // This extra reference belongs to the caller, who releases it; the map's reference stays in
    // place.
    wrapper.AddRef();
    return &wrapper;
}

LRESULT MsaaBridge::ClientObject(HWND window, WPARAM flags) {
    Accessible* root = AccessibleRoot();
    if (!root)
        return 0;
    for (int i = 0, count = root->ChildCount(); i < count; ++i) {
        Accessible* form = root->Child(i);
        if (form && reinterpret_cast<HWND>(form->Window()) == window)
            return LresultFromObject(IID_IAccessible, flags, &Wrapper(*form));
    }
    return 0;
}

Accessible* MsaaBridge::ObjectOfId(long id) const {
    // Ids are stored positive and travel negative: id 3 is announced as -3 and is looked up here
    // as 3.
    auto it = m_objects.find(-id);
    return it == m_objects.end() ? nullptr : it->second;
}

HWND MsaaBridge::WindowOf(const Accessible& object) {
    // Walks up the parents to the nearest object that has a native window, which is its form.
    for (const Accessible* o = &object; o; o = o->Parent())
        if (o->Window())
            return reinterpret_cast<HWND>(o->Window());
    return nullptr;
}

void MsaaBridge::Announce(DWORD event, Accessible& object) {
    HWND window = WindowOf(object);
    if (!window)
        return;
    LONG child = CHILDID_SELF;
    // An object with its own window is announced as CHILDID_SELF. Any other object gets an id the
    // first time it is announced and keeps it. For example, the first such object gets 1, the
    // event carries -1, and m_nextId becomes 2.
    if (!object.Window()) {
        auto [it, added] = m_ids.emplace(&object, m_nextId);
        if (added)
            m_objects.emplace(m_nextId++, &object);
        child = -it->second;
    }
    NotifyWinEvent(event, window, OBJID_CLIENT, child);
}

void MsaaBridge::FocusChanged(Accessible& object) { Announce(EVENT_OBJECT_FOCUS, object); }

void MsaaBridge::NameChanged(Accessible& object) { Announce(EVENT_OBJECT_NAMECHANGE, object); }

void MsaaBridge::ValueChanged(Accessible& object) {
    // A combo box's value change is reported as a selection event.
    Announce(object.Role() == AccessibleRole::ComboBox ? EVENT_OBJECT_SELECTION : EVENT_OBJECT_VALUECHANGE, object);
}

void MsaaBridge::WindowShown(Accessible& form) {
    Announce(form.Role() == AccessibleRole::Alert ? EVENT_SYSTEM_ALERT : EVENT_SYSTEM_DIALOGSTART, form);
}

void MsaaBridge::WindowHidden(Accessible& form) { Announce(EVENT_SYSTEM_DIALOGEND, form); }

void MsaaBridge::Destroyed(Accessible& object) {
    if (auto it = m_wrappers.find(&object); it != m_wrappers.end()) {
        it->second->Disconnect();
        it->second->Release();
        m_wrappers.erase(it);
    }
    if (auto it = m_ids.find(&object); it != m_ids.end()) {
        m_objects.erase(it->second);
        m_ids.erase(it);
    }
}

}
