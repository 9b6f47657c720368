// A password typed into the dialog leaves no copy in the process once the dialog is gone: the
// test types one, completes or cancels the change against a real SQLite file, releases everything
// and then searches all writable memory for the password in GBK, UTF-8 and UTF-32, for the
// scrambled bytes the encoding makes of it and for the stored form written to the file. This
// program's allocator never reuses freed memory, so a copy freed without being overwritten is
// still there to be found.
#include "db/TConnection.h"
#include "db/TestDatabase.h"
#include "msgbox/ShownMessage.h"
#include "password/PasswordNeedles.h"
#include "password/TfrmEditPassord.h"
#include "support/TestDriver.h"
#include "toolkit/TApplication.h"
#include "toolkit/design/CreateForm.h"

#include <gtest/gtest.h>

namespace {

// Each case types a password of its own, so that one case cannot find what another left. The
// first is as long as the edit takes (16 GBK bytes; its UTF-8 is too long to sit inside a string
// object), the second short enough to sit inside one.
constexpr auto kCompletedPassword = Masked("Zq7密码Xv9!Tb6@w");
constexpr auto kCancelledPassword = Masked("Kp4中文Wy2#");
constexpr auto kProbePassword = Masked("Jd8试探Rm5%");

// Posts text input events, each text overwritten once the driver has queued it.
void Type(TestDriver& driver, std::string_view text) {
    std::string typed(text);
    driver.Type(typed);
    SecureWipe(typed);
}

// The new password arrives a character at a time, as keys come, so that the edit's text grows
// key by key; the confirmation as one text, as an input method commits it.
template <std::size_t N>
void TypeBothFields(TestDriver& driver, const std::array<char, N>& masked) {
    const SecretText password = Unmasked(masked);
    for (std::size_t pos = 0; pos < password.Size();) {
        const std::size_t start = pos;
        NextUtf8Char(password.View(), pos);
        Type(driver, password.View().substr(start, pos - start));
    }
    driver.PressKey(VK_TAB);
    Type(driver, password.View());
}

class TypedPasswordMemory : public ::testing::Test {
protected:
    void SetUp() override {
        if (kHeapReused)
            GTEST_SKIP() << "under a sanitizer freed memory is reused or poisoned, so a scan proves nothing";
    }

    // Shows the dialog for lina, types the password into both fields and presses OK (confirming
    // the message) or Cancel; returns the message shown. Everything it made is freed on return.
    template <std::size_t N>
    std::string RunDialog(const std::array<char, N>& password, bool complete) {
        std::string shown;
        TestDriver driver;
        TConnection connection;
        connection.Open(m_database.ConnectionString());
        driver.OnNextModal([&](TCustomForm&) {
            TypeBothFields(driver, password);
            driver.Click(complete ? "xImgOk" : "xImgNo");
        });
        if (complete) {
            driver.OnNextModal([&](TCustomForm& message) {
                shown = ShownMessage(message);
                driver.Click("btnOK");
            });
        }
        const auto dialog = CreateForm<TfrmEditPassord>();
        dialog->SetConnection(&connection);
        dialog->SetUserCode("lina");
        dialog->ShowModal();
        EXPECT_FALSE(driver.StepsLeft());
        return shown;
    }

    std::string StoredPassword() { return m_database.Scalar("SELECT S014002 FROM S014").value_or("(null)"); }

    TestDatabase m_database{kScanAccounts};
};

TEST_F(TypedPasswordMemory, NoCopyLeftAfterTheChange) {
    std::vector<TNeedle> needles = NeedlesOf(kCompletedPassword);
    EXPECT_EQ(RunDialog(kCompletedPassword, true), "密码修改成功!");
    needles.push_back(StoredFormIn(m_database.Path(), "lina"));
    ASSERT_GT(needles.back().Masked.size(), 20u) << "the stored form was not read";

    const std::vector<std::string> found = FindInWritableMemory(needles);
    EXPECT_TRUE(found.empty()) << "the password was found:" << Report(found);

    // The change was made: the stored form unmixes to the scrambled bytes.
    std::string unmixed;
    AppendMasked(unmixed, stored_password::Unmix(StoredPassword()).value_or("").substr(1));
    EXPECT_EQ(unmixed, needles[3].Masked);
}

TEST_F(TypedPasswordMemory, NoCopyLeftAfterCancel) {
    const std::vector<TNeedle> needles = NeedlesOf(kCancelledPassword);
    EXPECT_EQ(RunDialog(kCancelledPassword, false), "");
    EXPECT_EQ(StoredPassword(), "OLD-lina");

    const std::vector<std::string> found = FindInWritableMemory(needles);
    EXPECT_TRUE(found.empty()) << "the password was found:" << Report(found);
}

// The scan itself: a copy freed without being overwritten is found.
char* volatile g_escaped = nullptr;

TEST_F(TypedPasswordMemory, TheScanFindsACopyFreedWithoutWiping) {
    const std::vector<TNeedle> needles = NeedlesOf(kProbePassword);
    g_escaped = new char[kProbePassword.size()];
    for (std::size_t i = 0; i < kProbePassword.size(); ++i)
        g_escaped[i] = char(kProbePassword[i] ^ kNeedleMask);
    delete[] g_escaped;

    const std::vector<std::string> found = FindInWritableMemory({needles[0]});
    ASSERT_EQ(found.size(), 1u) << Report(found);
    EXPECT_NE(found[0].find("UTF-8 at 0x"), std::string::npos) << found[0];
}

}
