#pragma once
#include "platform/Accessible.h"

#include <windows.h>
#include <oleacc.h>

#include <map>

namespace platform {

class MsaaObject;

// The toolkit's accessible tree for MSAA clients (screen readers): each of our windows answers
// WM_GETOBJECT for its client area with the IAccessible of its form, and changes are announced
// with NotifyWinEvent, which costs nothing while no client has hooked the events. Objects in
// events are named by negative ids that the form's IAccessible resolves.
class MsaaBridge : public AccessibilityBridge {
public:
    MsaaBridge() = default;
    MsaaBridge(const MsaaBridge&) = delete;
    MsaaBridge& operator=(const MsaaBridge&) = delete;
    ~MsaaBridge() override;

    // The answer to WM_GETOBJECT / OBJID_CLIENT for `window`; 0 when no form of ours shows in it.
    LRESULT ClientObject(HWND window, WPARAM flags);
    // The object's IAccessible with a reference for the caller; nullptr for none.
    IDispatch* Dispatch(Accessible* object);
    // The object an event's child id (negative) names; nullptr when it is gone.
    Accessible* ObjectOfId(long id) const;
    // The window an object is drawn in.
    static HWND WindowOf(const Accessible& object);

    void FocusChanged(Accessible& object) override;
    void NameChanged(Accessible& object) override;
    void ValueChanged(Accessible& object) override;
    void WindowShown(Accessible& form) override;
    void WindowHidden(Accessible& form) override;
    void Destroyed(Accessible& object) override;

private:
    MsaaObject& Wrapper(Accessible& object);
    void Announce(DWORD event, Accessible& object);

    std::map<Accessible*, MsaaObject*> m_wrappers;
    std::map<Accessible*, long> m_ids;
    std::map<long, Accessible*> m_objects;
    long m_nextId = 1;
};

}
