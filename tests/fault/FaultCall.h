#pragma once
// One host call on the headless desktop with a scripted user who types a new password, presses
// OK, confirms whatever message follows and, while the dialog is still open, presses OK again
// after the next step of the fault has been applied.
#include "msgbox/ShownMessage.h"
#include "plugin/RunPasswordDialog.h"
#include "support/TestDriver.h"

#include <functional>
#include <string>
#include <vector>

class FaultCall {
public:
    // The password the user types (twice) and the user whose row it is for.
    static constexpr const char* Password = "Fault-7";
    static constexpr const char* User = "lina";

    // Runs one call. `attempts[i]` runs while the dialog is open, before the i-th press of OK;
    // the first press follows typing the password twice (and choosing the first question when
    // `withQuestion`), for `userCode`. Once the attempts are used up the dialog is cancelled. Returns every
    // message the user saw, in order (UTF-8).
    std::vector<std::string> Run(const std::string& connectionString, std::vector<std::function<void()>> attempts,
                                 bool withQuestion = false, const AnsiString& userCode = User) {
        m_attempts = std::move(attempts);
        m_withQuestion = withQuestion;
        m_next = 0;
        m_messages.clear();
        m_driver.OnNextModal([this](TCustomForm& form) {
            if (dynamic_cast<TfrmMsg*>(&form))
                Confirm(form, false);
            else
                PressOk();
        });
        RunPasswordDialog(0, connectionString, userCode, "");
        return m_messages;
    }

    TestDriver& Driver() { return m_driver; }

private:
    void PressOk() {
        if (m_next == m_attempts.size()) {
            m_driver.Click("xImgNo");
            return;
        }
        if (m_attempts[m_next])
            m_attempts[m_next]();
        if (m_next == 0) {
            m_driver.Type(Password);
            m_driver.PressKey(VK_TAB);
            m_driver.Type(Password);
            if (m_withQuestion) {
                m_driver.PressKey(VK_TAB);
                m_driver.Type("answer");
                m_driver.PressKey(VK_TAB);
                m_driver.PressKey(VK_DOWN);
            }
        }
        ++m_next;
        m_driver.Click("xImgOk");
        m_driver.OnNextModal([this](TCustomForm& form) { Confirm(form, true); });
    }

    void Confirm(TCustomForm& form, bool fromDialog) {
        m_messages.push_back(ShownMessage(form));
        m_driver.Click("btnOK");
        if (fromDialog && m_messages.back() != "密码修改成功!")
            m_driver.Then([this](TCustomForm&) { PressOk(); });
    }

    TestDriver m_driver;
    std::vector<std::function<void()>> m_attempts;
    bool m_withQuestion = false;
    std::size_t m_next = 0;
    std::vector<std::string> m_messages;
};
