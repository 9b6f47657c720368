// The wait cursor while the password dialog's write waits for a database that another
// connection keeps locked, seen on the dialog's headless window from the lock holder's thread.
#include "db/TConnection.h"
#include "db/TestDatabase.h"
#include "msgbox/ShownMessage.h"
#include "password/StoredPasswordDecoder.h"
#include "password/TfrmEditPassord.h"
#include "support/TestDriver.h"
#include "toolkit/TApplication.h"
#include "toolkit/design/CreateForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using platform::CursorKind;
using platform::HeadlessWindow;
using namespace std::chrono_literals;

const char kAccounts[] = "CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014008 TEXT, S014009 TEXT);"
                         "INSERT INTO S014 VALUES ('lina', 'OLD', 'q', 'a');";

// Holds a write lock on the database and watches a window from a thread of its own. Once the
// window shows the wait cursor it either checks for a while that the cursor stays, then lets go
// of the lock (`releaseDuringWait`), or keeps the lock until the cursor goes because the write
// gave up. Each wait ends after a few seconds, so that a missing or stuck cursor fails the test
// instead of hanging it.
class TLockHolder {
public:
    explicit TLockHolder(const TestDatabase& database) : m_connection(database.Open()) {
        EXPECT_EQ(sqlite3_exec(m_connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~TLockHolder() {
        Join();
        sqlite3_close(m_connection);
    }

    void Watch(const HeadlessWindow& window, bool releaseDuringWait) {
        m_thread = std::thread([this, &window, releaseDuringWait] {
            auto waitWhile = [&](auto condition) {
                const auto giveUp = std::chrono::steady_clock::now() + 5s;
                while (condition() && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(1ms);
            };
            waitWhile([&] { return window.Cursor() != CursorKind::Wait; });
            m_sawWait = window.Cursor() == CursorKind::Wait;
            if (releaseDuringWait) {
                for (int i = 0; i < 50 && m_sawWait; ++i) {
                    std::this_thread::sleep_for(2ms);
                    m_keptWait = m_keptWait && window.Cursor() == CursorKind::Wait;
                }
            } else {
                waitWhile([&] { return window.Cursor() == CursorKind::Wait; });
            }
            sqlite3_exec(m_connection, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
    void Join() {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool SawWait() const { return m_sawWait; }
    // Whether the cursor stayed while the lock was held, in the watch before letting go.
    bool KeptWait() const { return m_keptWait; }

private:
    sqlite3* m_connection;
    std::thread m_thread;
    std::atomic<bool> m_sawWait = false;
    std::atomic<bool> m_keptWait = true;
};

struct Outcome {
    bool sawWait = false;
    bool keptWait = false;
    std::string message;
    CursorKind afterwards = CursorKind::Wait;   // the dialog's cursor while the message shows
    std::string stored;
};

// Types a new password twice and presses OK while another connection holds a write lock.
Outcome ChangeWhileLocked(int busyTimeout, bool releaseDuringWait) {
    TestDriver driver;
    TestDatabase database(kAccounts);
    TConnection connection;
    connection.Open(database.ConnectionString());
    connection.SetBusyTimeout(busyTimeout);
    const auto dialog = CreateForm<TfrmEditPassord>();
    dialog->SetConnection(&connection);
    dialog->SetUserCode("lina");
    TLockHolder holder(database);

    Outcome outcome;
    driver.OnNextModal([&](TCustomForm& form) {
        driver.Type("Pay2026!");
        driver.PressKey(VK_TAB);
        driver.Type("Pay2026!");
        holder.Watch(*static_cast<const HeadlessWindow*>(form.NativeWindow()), releaseDuringWait);
        driver.Click("xImgOk");
    });
    driver.OnNextModal([&](TCustomForm& shown) {
        outcome.message = ShownMessage(shown);
        outcome.afterwards = static_cast<const HeadlessWindow*>(dialog->NativeWindow())->Cursor();
        driver.Click("btnOK");
        if (!releaseDuringWait)
            driver.Then([&](TCustomForm&) { driver.Click("xImgNo"); });
    });
    dialog->ShowModal();
    holder.Join();
    outcome.sawWait = holder.SawWait();
    outcome.keptWait = holder.KeptWait();
    outcome.stored = database.Scalar("SELECT S014002 FROM S014").value_or("(null)");
    return outcome;
}

TEST(WaitCursor, ShowsWhileThePostWaitsForALockAndGoesWhenTheWriteIsDone) {
    // The write waits for as long as the lock holder needs.
    const Outcome outcome = ChangeWhileLocked(60000, true);
    EXPECT_TRUE(outcome.sawWait);
    EXPECT_TRUE(outcome.keptWait);
    EXPECT_EQ(outcome.message, "密码修改成功!");
    // The OK button under the pointer shows its own cursor again.
    EXPECT_EQ(outcome.afterwards, CursorKind::HandPoint);
    EXPECT_EQ(stored_password::DecodeAsciiPassword(outcome.stored), "Pay2026!");
}

TEST(WaitCursor, GoesBeforeTheFailureIsShownWhenTheLockOutlastsTheBusyTimeOut) {
    const Outcome outcome = ChangeWhileLocked(300, false);
    EXPECT_TRUE(outcome.sawWait);
    EXPECT_EQ(outcome.message, "密码修改错误,请重试!");
    EXPECT_EQ(outcome.afterwards, CursorKind::HandPoint);
    EXPECT_EQ(outcome.stored, "OLD");
}

}
