#pragma once
#include "platform/Platform.h"
#include "text/Exception.h"
#include "toolkit/CaretBlink.h"
#include "toolkit/TComponent.h"
#include "toolkit/TComponentRef.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class TCustomForm;

// The application object: the owner window of every top-level window of ours, the title, the
// modal loops' event pump and the error box that shows unhandled exceptions.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    const char* ClassName() const override { return "TApplication"; }

    // The owner window (the host's). A different value replaces the old one, the same value
    // changes nothing, 0 means no owner. Windows created from then on are owned by it.
    platform::NativeHandle Handle() const { return m_handle; }
    void SetHandle(platform::NativeHandle handle);
    // The program's file name without its extension unless set.
    const AnsiString& Title() const { return m_title; }
    void SetTitle(const AnsiString& title) { m_title = title; }
    // None inside a plug-in; a host program may set one (forms centre on it). None again once
    // that form's destruction begins.
    TCustomForm* MainForm() const { return m_mainForm.Get(); }
    void SetMainForm(TCustomForm* form);

    void Minimize();
    // Handles every pending event without waiting, then paints.
    void ProcessMessages();
    // Paints what is pending, waits for one event and handles it, or for the caret's next blink.
    // An Exception raised while an event is handled is shown by HandleException.
    void HandleMessage();
    // Keeps every form painting while another thread works: exposure, activation and the
    // caret's timer are handled, input (mouse, keys, text, close requests) is dropped, and no
    // single wait lasts longer than BusySlice. `finished` waits up to the time it is given and
    // says whether the work is done. Returns true once it is, false at `deadline`.
    bool WaitWhileBusy(const std::function<bool(std::chrono::milliseconds)>& finished,
                       std::chrono::steady_clock::time_point deadline);
    static constexpr std::chrono::milliseconds BusySlice{40};
    // Shows the exception's text in the error box that SetErrorBox installed (the controls'
    // standard one: error icon, Title as caption, OK), or on the standard error stream while
    // none is installed.
    void HandleException(const Exception& error);
    using TErrorBoxProc = void (*)(const AnsiString& message);
    void SetErrorBox(TErrorBoxProc show) { m_errorBox = show; }

    // Every existing form, in creation order.
    const std::vector<TCustomForm*>& Forms() const { return m_forms; }
    // The form modal loops currently run for (innermost last).
    const std::vector<TCustomForm*>& ModalForms() const { return m_modalForms; }
    // A number that grows with every modal loop started: the innermost loop's (0 when none).
    std::uint64_t ModalSerial() const { return m_modalSerials.empty() ? 0 : m_modalSerials.back(); }
    TCustomForm* FormOfWindow(platform::WindowId id) const;
    CaretBlink& Caret() { return m_caret; }

private:
    friend class TCustomForm;
    friend class FormInput;
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void PushModal(TCustomForm* form);
    void PopModal(TCustomForm* form);
    void RemoveModal(TCustomForm* form);
    void ActivateForm(TCustomForm* form);
    void DeactivateForm(TCustomForm* form);
    // The window a form's window is owned by: the innermost modal form's under it, else the
    // host's.
    platform::NativeHandle WindowOwnerFor(const TCustomForm* form) const;
    // While a modal form is up, every other window of ours is disabled (popups excepted).
    void UpdateEnabledWindows();
    void Dispatch(const platform::Event& event);
    bool AcceptsInput(const TCustomForm* form) const;
    void PaintAll();

    platform::NativeHandle m_handle = 0;
    AnsiString m_title;
    TComponentRef<TCustomForm> m_mainForm;
    std::vector<TCustomForm*> m_forms;
    std::vector<TCustomForm*> m_modalForms;
    std::vector<std::uint64_t> m_modalSerials;
    std::uint64_t m_modalLoopsStarted = 0;
    TComponentRef<TCustomForm> m_activeForm;
    bool m_showingError = false;
    TErrorBoxProc m_errorBox = nullptr;
    CaretBlink m_caret;
};

extern TApplication* const Application;
