#include "toolkit/TApplication.h"

#include "text/FileSystem.h"
#include "text/SecureWipe.h"
#include "toolkit/ProgramFile.h"
#include "toolkit/TApplicationAccessible.h"
#include "toolkit/TCustomForm.h"

#include <algorithm>
#include <cstdio>

using platform::Event;
using platform::IsInput;

// As the classic application's, the title is the program's file name without its extension: the
// standard error box shows it as its caption.
TApplication::TApplication() : TComponent(nullptr) {
    platform::SetAccessibleRoot(&ApplicationAccessible());
    try {
        m_title = Utf8ToGbk(FileStem(ProgramFile()));
    } catch (const Exception&) {
        // A program the system cannot name leaves the title empty.
    }
}

TApplication::~TApplication() { platform::SetAccessibleRoot(nullptr); }

void TApplication::SetHandle(platform::NativeHandle handle) {
    if (handle == m_handle)
        return;
    m_handle = handle;
}

void TApplication::SetMainForm(TCustomForm* form) { m_mainForm = form; }

void TApplication::Minimize() {
    platform::Current().MinimizeApplication(m_handle);
}

void TApplication::AddForm(TCustomForm* form) {
    m_forms.push_back(form);
}

void TApplication::RemoveForm(TCustomForm* form) {
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), form), m_forms.end());
    RemoveModal(form);
}

TCustomForm* TApplication::FormOfWindow(platform::WindowId id) const {
    if (id == 0)
        return nullptr;
    for (TCustomForm* form : m_forms)
        if (form->NativeWindow() && form->NativeWindow()->Id() == id)
            return form;
    return nullptr;
}

void TApplication::RemoveModal(TCustomForm* form) {
    for (std::size_t i = m_modalForms.size(); i-- > 0;) {
        if (m_modalForms[i] == form) {
            m_modalForms.erase(m_modalForms.begin() + std::ptrdiff_t(i));
            m_modalSerials.erase(m_modalSerials.begin() + std::ptrdiff_t(i));
        }
    }
}

void TApplication::PushModal(TCustomForm* form) {
    m_modalForms.push_back(form);
    m_modalSerials.push_back(++m_modalLoopsStarted);
    UpdateEnabledWindows();
}

void TApplication::PopModal(TCustomForm* form) {
    RemoveModal(form);
    // Enabled again before the form above is hidden, so that the window system hands the focus
    // back to it.
    UpdateEnabledWindows();
    // The form under it becomes active again (and gets its focus back when it had none).
    if (!m_modalForms.empty() && !m_modalForms.back()->PopupWindow() && m_modalForms.back()->Visible())
        ActivateForm(m_modalForms.back());
}

platform::NativeHandle TApplication::WindowOwnerFor(const TCustomForm* form) const {
    auto below = std::find(m_modalForms.rbegin(), m_modalForms.rend(), form);
    below = below == m_modalForms.rend() ? m_modalForms.rbegin() : std::next(below);
    for (; below != m_modalForms.rend(); ++below) {
        const platform::Window* window = (*below)->NativeWindow();
        if (!(*below)->PopupWindow() && window && window->Visible())
            return window->Handle();
    }
    return m_handle;
}

void TApplication::UpdateEnabledWindows() {
    auto top = std::find_if(m_modalForms.rbegin(), m_modalForms.rend(),
                            [](const TCustomForm* form) { return !form->PopupWindow(); });
    for (TCustomForm* form : m_forms)
        if (platform::Window* window = form->NativeWindow())
            window->SetEnabled(top == m_modalForms.rend() || form == *top || form->PopupWindow());
}

void TApplication::ActivateForm(TCustomForm* form) {
    if (TCustomForm* active = m_activeForm; active && active != form)
        active->Deactivate();
    m_activeForm = form;
    form->Activate();
}

void TApplication::DeactivateForm(TCustomForm* form) {
    if (m_activeForm == form)
        m_activeForm = nullptr;
    form->Deactivate();
}

bool TApplication::AcceptsInput(const TCustomForm* form) const {
    return m_modalForms.empty() || m_modalForms.back() == form;
}

void TApplication::Dispatch(const Event& event) {
    if (event.type == Event::Type::Task) {
        event.task();
        return;
    }
    TCustomForm* form = FormOfWindow(event.window);
    TCustomForm* top = m_modalForms.empty() ? nullptr : m_modalForms.back();
    if (top && top->PopupWindow() && form != top) {
        // A popup takes the keys of the window under it; a press elsewhere dismisses it.
        if (event.type == Event::Type::KeyDown || event.type == Event::Type::KeyUp ||
            event.type == Event::Type::TextInput) {
            top->HandleEvent(event);
            return;
        }
        if (event.type == Event::Type::MouseDown || event.type == Event::Type::Deactivate ||
            event.type == Event::Type::CloseRequest) {
            top->DismissPopup();
            return;
        }
    }
    if (!form)
        return;
    // A form under a modal one neither takes input nor becomes active.
    if ((IsInput(event.type) || event.type == Event::Type::Activate) && !AcceptsInput(form))
        return;
    form->HandleEvent(event);
}

void TApplication::PaintAll() {
    for (TCustomForm* form : std::vector<TCustomForm*>(m_forms))
        form->PaintPending();
}

void TApplication::HandleMessage() {
    PaintAll();
    Event event;
    // Typed text may be a password: it is overwritten once the event has been handled.
    TSecretGuard typed(event.text);
    if (!platform::Current().WaitEventUntil(event, m_caret.Deadline())) {
        m_caret.Tick();
        PaintAll();
        return;
    }
    try {
        Dispatch(event);
    } catch (const Exception& error) {
        HandleException(error);
    }
    PaintAll();
}

void TApplication::ProcessMessages() {
    Event event;
    TSecretGuard typed(event.text);
    while (platform::Current().PollEvent(event)) {
        try {
            Dispatch(event);
        } catch (const Exception& error) {
            HandleException(error);
        }
        SecureWipe(event.text);
    }
    PaintAll();
}

bool TApplication::WaitWhileBusy(const std::function<bool(std::chrono::milliseconds)>& finished,
                                 std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    for (;;) {
        Event event;
        TSecretGuard typed(event.text);
        while (platform::Current().PollEvent(event)) {
            // An assistive technology's action is dropped as input is: no second click runs.
            if (!IsInput(event.type) && event.type != Event::Type::Task) {
                try {
                    Dispatch(event);
                } catch (const Exception& error) {
                    HandleException(error);
                }
            }
            SecureWipe(event.text);
        }
        if (platform::Current().Now() >= m_caret.Deadline())
            m_caret.Tick();
        PaintAll();
        const auto now = steady_clock::now();
        if (now >= deadline)
            return finished(milliseconds(0));
        if (finished(std::min(BusySlice, ceil<milliseconds>(deadline - now))))
            return true;
    }
}

void TApplication::HandleException(const Exception& error) {
    // An error while the error box itself is up is not shown again.
    if (m_showingError)
        return;
    m_showingError = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_showingError};
    if (m_errorBox)
        m_errorBox(error.Message());
    else
        std::fprintf(stderr, "%s\n", error.Message().c_str());
}

namespace {
TApplication g_application;
}

TApplication* const Application = &g_application;
