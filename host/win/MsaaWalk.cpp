/*
 * Drives and checks the plug-in's dialog from inside the host process. The static timer and
 * WinEvent callbacks reach the walk through g_walk. Step advances a three-step sequence on each
 * 400 ms tick, and Announced collects focus, alert and dialog-start events for Finish to check.
 * Failures are printed as they occur and gathered for Finish.
 */
#include "MsaaWalk.h"

#include "text/win32/WideText.h"

#include <oleacc.h>

#include <algorithm>
#include <cstdio>

namespace {

// The timer and WinEvent callbacks are static and receive no object pointer, so they reach the
// live walk through this global. The constructor sets it and the destructor clears it.
MsaaWalk* g_walk = nullptr;

const char kPassword[] = "Pw-7391x";
const char kAnswer[] = "xiaoxue";
// m_ticks is never reset between steps, so the whole walk has 50 × 400 ms = 20 s before Step gives
// up.
const int kMaxTicks = 50;   // of 400 ms

VARIANT Self() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// A text property of the object, or of its child `id`; empty when it has none.
template <typename Getter>
std::string Text(IAccessible* object, Getter getter, VARIANT id = Self()) {
    BSTR text = nullptr;
    // Calls the given IAccessible member through the member pointer. A failure or a null BSTR
    // yields an empty string, and SysFreeString does nothing for null.
    const HRESULT hr = (object->*getter)(id, &text);
    std::string utf8 = SUCCEEDED(hr) && text ? WideToUtf8(text) : "";
    SysFreeString(text);
    return utf8;
}

std::string Name(IAccessible* object) { return Text(object, &IAccessible::get_accName); }

long Role(IAccessible* object) {
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(Self(), &role);
    // A role or state that is not a VT_I4 variant, including one from a failed call, reads as 0.
    return role.vt == VT_I4 ? role.lVal : 0;
}

long State(IAccessible* object) {
    VARIANT state;
    VariantInit(&state);
    object->get_accState(Self(), &state);
    return state.vt == VT_I4 ? state.lVal : 0;
}

std::string RoleText(long role) {
    wchar_t text[64] = {};
    GetRoleTextW(DWORD(role), text, 64);
    return WideToUtf8(text);
}

std::string StateText(long state) {
    std::string text;
    // Tests each single bit from the lowest up and joins the names of the set ones with ", ". For
    // example, state 0x41 gives the names of bits 0x1 and 0x40.
    for (long bit = 1; bit; bit <<= 1) {
        if (!(state & bit))
            continue;
        wchar_t name[64] = {};
        GetStateTextW(DWORD(bit), name, 64);
        text += (text.empty() ? "" : ", ") + WideToUtf8(name);
    }
    return text;
}

IAccessible* ChildAt(IAccessible* object, long index) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    // Child ids count from 1 because 0 is CHILDID_SELF, so index 0 asks for id 1. A simple element
    // has no object of its own and yields nullptr, which Walk skips.
    id.lVal = index + 1;
    IDispatch* dispatch = nullptr;
    if (FAILED(object->get_accChild(id, &dispatch)) || !dispatch)
        return nullptr;
    IAccessible* child = nullptr;
    dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
    dispatch->Release();
    return child;
}

// Returns the first object of `role` and `name` (with a reference), if any; prints the tree
// on the way when `print`.
IAccessible* Walk(IAccessible* object, int depth, long role, const std::string& name, bool print = true) {
    if (print) {
        const std::string description = Text(object, &IAccessible::get_accDescription);
        // Each level is indented by two spaces, so depth 2 prints four spaces before the role.
        std::printf("%*s[%s] \"%s\" {%s}%s\n", depth * 2, "", RoleText(Role(object)).c_str(), Name(object).c_str(),
                    StateText(State(object)).c_str(), description.empty() ? "" : (" (" + description + ")").c_str());
    }
    IAccessible* found = nullptr;
    // The search is depth first, visiting the object before its children. The first match keeps a
    // reference for the caller and every later match is released, so a caller releases at most one
    // object.
    if (Role(object) == role && Name(object) == name) {
        object->AddRef();
        found = object;
    }
    long count = 0;
    object->get_accChildCount(&count);
    for (long i = 0; i < count; ++i) {
        IAccessible* child = ChildAt(object, i);
        if (!child)
            continue;
        IAccessible* inChild = Walk(child, depth + 1, role, name, print);
        if (!found)
            found = inChild;
        else if (inChild)
            inChild->Release();
        child->Release();
    }
    return found;
}

IAccessible* WindowObject(const wchar_t* title) {
    HWND window = FindWindowW(nullptr, title);
    IAccessible* object = nullptr;
    if (window)
        AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&object));
    return object;
}

void Type(HWND window, const char* text) {
    // Each byte is posted as one WM_CHAR, which fits only ASCII text such as the constants above.
    for (const char* c = text; *c; ++c)
        PostMessageW(window, WM_CHAR, WPARAM(*c), 0);
}

void Key(HWND window, UINT key) {
    PostMessageW(window, WM_KEYDOWN, key, 0);
    PostMessageW(window, WM_KEYUP, key, 0);
}

}

MsaaWalk::MsaaWalk() {
    g_walk = this;
    CoInitialize(nullptr);
    // Hooks every event from this process only. Being out of context, the callbacks run on this
    // thread while it pumps messages.
    m_hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &MsaaWalk::Announced, GetCurrentProcessId(), 0,
                             WINEVENT_OUTOFCONTEXT);
}

MsaaWalk::~MsaaWalk() {
    if (m_hook)
        UnhookWinEvent(m_hook);
    CoUninitialize();
    g_walk = nullptr;
}

void MsaaWalk::Start(HWND hostWindow) {
    m_host = hostWindow;
    SetTimer(m_host, 1, 400, &MsaaWalk::Tick);
}

void CALLBACK MsaaWalk::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_walk)
        g_walk->Step();
}

void CALLBACK MsaaWalk::Announced(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    // Only client-area objects and the three event kinds below are recorded.
    if (!g_walk || object != LONG(OBJID_CLIENT))
        return;
    const char* kind = event == EVENT_OBJECT_FOCUS         ? "focus"
                       : event == EVENT_SYSTEM_ALERT        ? "alert"
                       : event == EVENT_SYSTEM_DIALOGSTART  ? "dialog start"
                       : nullptr;
    if (!kind)
        return;
    IAccessible* source = nullptr;
    VARIANT id;
    VariantInit(&id);
    if (FAILED(AccessibleObjectFromEvent(window, DWORD(object), DWORD(child), &source, &id)) || !source)
        return;
    std::string name;
    long role = 0;
    // When the event source is a simple element, the object is its parent and id names the child,
    // so name and role are read through id.
    if (id.vt == VT_I4 && id.lVal != CHILDID_SELF) {
        name = Text(source, &IAccessible::get_accName, id);
        VARIANT r;
        VariantInit(&r);
        source->get_accRole(id, &r);
        role = r.vt == VT_I4 ? r.lVal : 0;
    } else {
        name = Name(source);
        role = Role(source);
    }
    source->Release();
    // Recorded as "kind role name", the same form Finish uses to build its expected strings.
    g_walk->m_events.push_back(std::string(kind) + " " + RoleText(role) + " " + name);
}

void MsaaWalk::Fail(const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    m_failures.push_back(what);
}

void MsaaWalk::Step() {
    HWND dialogWindow = FindWindowW(nullptr, Utf8ToWide("密码修改").c_str());
    // A step that never comes ends the dialog, so that the test fails instead of hanging.
    if (++m_ticks > kMaxTicks) {
        Fail("no progress after step " + std::to_string(m_step));
        KillTimer(m_host, 1);
        // Closing the message box and the dialog lets the plug-in's call end, so Execute returns
        // and Finish can report.
        for (const char* title : {"信息提示", "密码修改"})
            if (HWND window = FindWindowW(nullptr, Utf8ToWide(title).c_str()))
                PostMessageW(window, WM_CLOSE, 0, 0);
        return;
    }
    switch (m_step) {
    case 0: {
        // Step 0 waits, tick after tick, for the dialog. It then prints the tree, checks the
        // dialog's role and that the first field is protected, and queues the entries.
        IAccessible* dialog = WindowObject(Utf8ToWide("密码修改").c_str());
        if (!dialog)
            return;   // not up yet
        std::printf("The dialog through MSAA:\n");
        IAccessible* first = Walk(dialog, 0, ROLE_SYSTEM_TEXT, "输入新密码：");
        if (Role(dialog) != ROLE_SYSTEM_DIALOG)
            Fail("the dialog's role is " + RoleText(Role(dialog)));
        if (!first || !(State(first) & STATE_SYSTEM_PROTECTED))
            Fail("输入新密码： is no protected text");
        if (first)
            first->Release();
        dialog->Release();
        // The keys are only posted here. The dialog handles them after this tick returns, so step
        // 1 on the next tick sees the fields filled.
        Type(dialogWindow, kPassword);
        Key(dialogWindow, VK_TAB);
        Type(dialogWindow, kPassword);
        Key(dialogWindow, VK_TAB);
        Type(dialogWindow, kAnswer);
        Key(dialogWindow, VK_TAB);
        Key(dialogWindow, VK_DOWN);
        Key(dialogWindow, VK_DOWN);
        ++m_step;
        return;
    }
    case 1: {
        IAccessible* dialog = WindowObject(Utf8ToWide("密码修改").c_str());
        // Without the dialog the step stays at 1, and the walk ends at the tick limit.
        if (!dialog)
            return Fail("the dialog went away");
        std::printf("Filled:\n");
        IAccessible* confirm = Walk(dialog, 0, ROLE_SYSTEM_TEXT, "确认新密码：");
        if (confirm) {
            BSTR value = nullptr;
            const HRESULT hr = confirm->get_accValue(Self(), &value);
            // Passes only when reading the value is refused with E_ACCESSDENIED and no text comes
            // back.
            if (hr != E_ACCESSDENIED || value)
                Fail("the confirmation's value is readable");
            SysFreeString(value);
            confirm->Release();
        } else {
            Fail("no 确认新密码：");
        }
        IAccessible* ok = Walk(dialog, 0, ROLE_SYSTEM_PUSHBUTTON, "确定", false);
        if (!ok || FAILED(ok->accDoDefaultAction(Self())))
            Fail("确定 has no default action");
        if (ok)
            ok->Release();
        dialog->Release();
        // The step advances even after a failure, so later steps still run and Finish reports
        // every check.
        ++m_step;
        return;
    }
    case 2: {
        IAccessible* message = WindowObject(Utf8ToWide("信息提示").c_str());
        if (!message)
            return;
        std::printf("The message box:\n");
        IAccessible* confirm = Walk(message, 0, ROLE_SYSTEM_PUSHBUTTON, "确定(Y)");
        if (Role(message) != ROLE_SYSTEM_ALERT)
            Fail("the message box's role is " + RoleText(Role(message)));
        if (Text(message, &IAccessible::get_accDescription) != "密码修改成功!")
            Fail("the message box does not read its message");
        if (!confirm || FAILED(confirm->accDoDefaultAction(Self())))
            Fail("确定(Y) has no default action");
        if (confirm)
            confirm->Release();
        message->Release();
        // The message box is the last step, so the timer stops here. m_step then becomes 3, the
        // value Finish expects.
        KillTimer(m_host, 1);
        ++m_step;
        return;
    }
    }
}

bool MsaaWalk::Finish() {
    KillTimer(m_host, 1);
    std::printf("Announced:\n");
    for (const std::string& event : m_events)
        std::printf("  %s\n", event.c_str());
    const std::string focus = "focus " + RoleText(ROLE_SYSTEM_TEXT) + " 输入新密码：";
    const std::string alert = "alert " + RoleText(ROLE_SYSTEM_ALERT) + " 信息提示";
    for (const std::string& expected : {focus, alert})
        if (std::find(m_events.begin(), m_events.end(), expected) == m_events.end())
            Fail("not announced: " + expected);
    if (m_step != 3)
        Fail("the walk stopped at step " + std::to_string(m_step));
    return m_failures.empty();
}
