/*
 * Presents one toolkit Accessible as an MSAA IAccessible. Each call first resolves its child
 * VARIANT to an object through Resolve, which can reach the bridge's negative ids. It then reads
 * that object's name, value, role, state or bounds and converts the result to COM types. The
 * helpers in the anonymous namespace map roles and state bits, copy strings into BSTRs and search
 * the subtree for focus or a hit point. Once Disconnect clears both pointers, each call that
 * checks them returns CO_E_OBJNOTCONNECTED.
 */
#include "platform/win32/MsaaObject.h"

#include "platform/win32/MsaaBridge.h"
#include "text/win32/WideText.h"

namespace platform {

namespace {

// Any role not listed here, including values added to the enum later, falls through to
// ROLE_SYSTEM_CLIENT.
long RoleOf(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Application: return ROLE_SYSTEM_APPLICATION;
    case AccessibleRole::Dialog: return ROLE_SYSTEM_DIALOG;
    case AccessibleRole::Alert: return ROLE_SYSTEM_ALERT;
    case AccessibleRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleRole::Text: return ROLE_SYSTEM_TEXT;
    case AccessibleRole::PasswordText: return ROLE_SYSTEM_TEXT;   // with STATE_SYSTEM_PROTECTED
    case AccessibleRole::ComboBox: return ROLE_SYSTEM_COMBOBOX;
    case AccessibleRole::ListItem: return ROLE_SYSTEM_LISTITEM;
    case AccessibleRole::PushButton: return ROLE_SYSTEM_PUSHBUTTON;
    }
    return ROLE_SYSTEM_CLIENT;
}

// Copies each toolkit state bit to its MSAA flag. Independently of those bits, an object whose
// screen bounds are empty is reported as invisible.
long StateOf(const Accessible& object) {
    const unsigned state = object.State();
    long msaa = 0;
    const std::pair<unsigned, long> mapped[] = {
        {asUnavailable, STATE_SYSTEM_UNAVAILABLE}, {asFocusable, STATE_SYSTEM_FOCUSABLE},
        {asFocused, STATE_SYSTEM_FOCUSED},         {asProtected, STATE_SYSTEM_PROTECTED},
        {asReadOnly, STATE_SYSTEM_READONLY},       {asDefault, STATE_SYSTEM_DEFAULT},
        {asSelectable, STATE_SYSTEM_SELECTABLE},   {asSelected, STATE_SYSTEM_SELECTED},
    };
    for (const auto& [bit, value] : mapped)
        if (state & bit)
            msaa |= value;
    if (object.ScreenBounds().IsEmpty())
        msaa |= STATE_SYSTEM_INVISIBLE;
    return msaa;
}

// Converts UTF-8 to a UTF-16 BSTR that the caller owns. An empty string gives a null BSTR and
// S_FALSE, which means there is no text.
HRESULT Text(const std::string& utf8, BSTR* out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (utf8.empty())
        return S_FALSE;
    const std::wstring wide = Utf8ToWide(utf8);
    *out = SysAllocStringLen(wide.data(), UINT(wide.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Sets `out` to the object: CHILDID_SELF for `self`, else its IAccessible; VT_EMPTY for none.
void Result(MsaaBridge& bridge, Accessible* self, Accessible* object, VARIANT* out) {
    VariantInit(out);
    if (!object)
        return;
    if (object == self) {
        out->vt = VT_I4;
        out->lVal = CHILDID_SELF;
        return;
    }
    out->vt = VT_DISPATCH;
    out->pdispVal = bridge.Dispatch(object);
}

// A depth-first search that checks the object before its children. The first focused object found
// in child order wins, and the result is nullptr when nothing in the subtree is focused.
Accessible* FocusedIn(Accessible& object) {
    if (object.State() & asFocused)
        return &object;
    for (int i = 0, count = object.ChildCount(); i < count; ++i)
        if (Accessible* found = FocusedIn(*object.Child(i)))
            return found;
    return nullptr;
}

// Returns the deepest object whose screen bounds contain the point, trying children in index
// order. The search stops at any object that does not contain the point, so a child lying outside
// its parent's bounds is never found.
Accessible* HitIn(Accessible& object, POINT point) {
    const TRect bounds = object.ScreenBounds();
    if (!bounds.Contains({int(point.x), int(point.y)}))
        return nullptr;
    for (int i = 0, count = object.ChildCount(); i < count; ++i)
        if (Accessible* found = HitIn(*object.Child(i), point))
            return found;
    return &object;
}

}

HRESULT MsaaObject::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    // IAccessible derives from IDispatch, which derives from IUnknown, so the same pointer answers
    // all three interfaces.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
        *out = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG MsaaObject::Release() {
    const LONG left = InterlockedDecrement(&m_references);
    // The destructor is private, so the only way an object is deleted is this call, when the last
    // reference goes.
    if (left == 0)
        delete this;
    return ULONG(left);
}

HRESULT MsaaObject::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT MsaaObject::Resolve(const VARIANT& child, Accessible*& object) const {
    if (!m_object)
        return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    // CHILDID_SELF is the object itself. Positive ids are 1-based indexes, so 2 means Child(1).
    // Negative ids are looked up in the bridge. A null result from any of these becomes
    // E_INVALIDARG.
    if (child.lVal == CHILDID_SELF)
        object = m_object;
    else if (child.lVal > 0)
        object = m_object->Child(int(child.lVal - 1));
    else
        object = m_bridge->ObjectOfId(child.lVal);
    return object ? S_OK : E_INVALIDARG;
}

HRESULT MsaaObject::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_INVALIDARG;
    *parent = nullptr;
    if (!m_object)
        return CO_E_OBJNOTCONNECTED;
    // A form's parent is its window, as the system describes it.
    if (HWND window = reinterpret_cast<HWND>(m_object->Window()))
        return AccessibleObjectFromWindow(window, DWORD(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(parent));
    *parent = m_bridge->Dispatch(m_object->Parent());
    return *parent ? S_OK : S_FALSE;
}

HRESULT MsaaObject::get_accChildCount(long* count) {
    if (!count)
        return E_INVALIDARG;
    if (!m_object)
        return CO_E_OBJNOTCONNECTED;
    *count = m_object->ChildCount();
    return S_OK;
}

HRESULT MsaaObject::get_accChild(VARIANT child, IDispatch** out) {
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    *out = m_bridge->Dispatch(object);
    return S_OK;
}

HRESULT MsaaObject::get_accName(VARIANT child, BSTR* name) {
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    return Text(object->Name(), name);
}

HRESULT MsaaObject::get_accValue(VARIANT child, BSTR* value) {
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    // A password's value is refused, as the system's own password edits refuse it.
    if (object->State() & asProtected) {
        if (value)
            *value = nullptr;
        return E_ACCESSDENIED;
    }
    return Text(object->Value(), value);
}

HRESULT MsaaObject::get_accDescription(VARIANT child, BSTR* description) {
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    return Text(object->Description(), description);
}

HRESULT MsaaObject::get_accRole(VARIANT child, VARIANT* role) {
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    // The child is resolved before the output pointer is checked, so a disconnected object reports
    // CO_E_OBJNOTCONNECTED even when role is null.
    if (!role)
        return E_INVALIDARG;
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = RoleOf(object->Role());
    return S_OK;
}

HRESULT MsaaObject::get_accState(VARIANT child, VARIANT* state) {
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    if (!state)
        return E_INVALIDARG;
    VariantInit(state);
    state->vt = VT_I4;
    state->lVal = StateOf(*object);
    return S_OK;
}

HRESULT MsaaObject::get_accHelp(VARIANT, BSTR* help) {
    if (help)
        *help = nullptr;
    // No help text or shortcut is provided, so a connected object answers S_FALSE with a null
    // string.
    return m_object ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT MsaaObject::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
    if (shortcut)
        *shortcut = nullptr;
    return m_object ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT MsaaObject::get_accFocus(VARIANT* focus) {
    if (!focus)
        return E_INVALIDARG;
    if (!m_object)
        return CO_E_OBJNOTCONNECTED;
    Result(*m_bridge, m_object, FocusedIn(*m_object), focus);
    // An empty VARIANT means nothing in this subtree has focus.
    return focus->vt == VT_EMPTY ? S_FALSE : S_OK;
}

HRESULT MsaaObject::get_accSelection(VARIANT* selection) {
    if (!selection)
        return E_INVALIDARG;
    if (!m_object)
        return CO_E_OBJNOTCONNECTED;
    Accessible* selected = nullptr;
    // Only direct children are searched, and only the first selected child is reported.
    for (int i = 0, count = m_object->ChildCount(); i < count && !selected; ++i)
        if (m_object->Child(i)->State() & asSelected)
            selected = m_object->Child(i);
    Result(*m_bridge, m_object, selected, selection);
    return selection->vt == VT_EMPTY ? S_FALSE : S_OK;
}

HRESULT MsaaObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    return Text(object->DefaultAction(), action);
}

HRESULT MsaaObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    if (!left || !top || !width || !height)
        return E_INVALIDARG;
    // Width and height come from the rectangle, so the same screen coordinates serve both here and
    // in accHitTest.
    const TRect bounds = object->ScreenBounds();
    *left = bounds.Left;
    *top = bounds.Top;
    *width = bounds.Width();
    *height = bounds.Height();
    return S_OK;
}

HRESULT MsaaObject::accHitTest(long x, long y, VARIANT* hit) {
    if (!hit)
        return E_INVALIDARG;
    if (!m_object)
        return CO_E_OBJNOTCONNECTED;
    Result(*m_bridge, m_object, HitIn(*m_object, POINT{x, y}), hit);
    return hit->vt == VT_EMPTY ? S_FALSE : S_OK;
}

HRESULT MsaaObject::accDoDefaultAction(VARIANT child) {
    Accessible* object = nullptr;
    if (HRESULT hr = Resolve(child, object); FAILED(hr))
        return hr;
    // DISP_E_MEMBERNOTFOUND is returned when the object reports that it did not perform an action.
    return object->DoDefaultAction() ? S_OK : DISP_E_MEMBERNOTFOUND;
}

}
