// The memory scan of a typed password, with the dialog in a real window of the test's X server:
// xdotool types the password as key presses that reach the dialog through the X11 backend, then
// presses Enter (and Enter on the success message) or Escape. Once the dialog is gone, all
// writable memory is searched for the password and for the stored form written to the file. This
// program's allocator never reuses freed memory, so a copy freed without being overwritten is
// still there to be found.
#include "db/TConnection.h"
#include "db/TestDatabase.h"
#include "e2e/DesktopSession.h"
#include "password/PasswordNeedles.h"
#include "password/TfrmEditPassord.h"
#include "platform/NativePlatform.h"
#include "toolkit/design/CreateForm.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <thread>

namespace {

// Keys of the plain keyboard map: xdotool types other characters by remapping a spare key. The
// first is as long as the edit takes.
constexpr auto kCompletedPassword = Masked("Zq7-Xv9!Tb6@wKp4");
constexpr auto kCancelledPassword = Masked("Wy2#Rm5%Jd8");

// xdotool reads the text from a file written from secret memory, so that neither its command
// line nor this program's ordinary memory holds it.
template <std::size_t N>
void TypeThroughX(const std::array<char, N>& masked, const std::string& file) {
    {
        const SecretText text = Unmasked(masked);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, text.Data(), text.Size()), ssize_t(text.Size()));
        close(fd);
    }
    desktop::Run("xdotool type --delay 40 --file " + file);
    unlink(file.c_str());
}

class TypedPasswordWindowMemory : public ::testing::Test {
protected:
    void SetUp() override {
        if (kHeapReused)
            GTEST_SKIP() << "under a sanitizer freed memory is reused or poisoned, so a scan proves nothing";
        platform::Install(platform::NewNativePlatform());
    }
    void TearDown() override { platform::Install(nullptr); }

    // Shows the dialog for lina in a real window while xdotool types the password into both
    // fields and presses Enter, then Enter on the message (`complete`), or Escape. Everything it
    // made is freed on return; false when the dialog's window never appeared.
    template <std::size_t N>
    bool RunDialog(const std::array<char, N>& password, bool complete) {
        bool found = false;
        TConnection connection;
        connection.Open(m_database.ConnectionString());
        const std::string typed = (m_database.Folder() / "typed").string();
        std::thread user([&] {
            const auto window = desktop::WaitForWindow("密码修改");
            if (!window)
                return;
            found = true;
            desktop::Run("xdotool windowactivate --sync " + *window + " 2>/dev/null");
            TypeThroughX(password, typed);
            desktop::Keys("Tab");
            TypeThroughX(password, typed);
            desktop::Keys(complete ? "Return" : "Escape");
            if (complete && desktop::WaitForWindow("信息提示"))
                desktop::Keys("Return");
        });
        const auto dialog = CreateForm<TfrmEditPassord>();
        dialog->SetConnection(&connection);
        dialog->SetUserCode("lina");
        dialog->ShowModal();
        user.join();
        return found;
    }

    std::string StoredPassword() { return m_database.Scalar("SELECT S014002 FROM S014").value_or("(null)"); }

    TestDatabase m_database{kScanAccounts};
};

TEST_F(TypedPasswordWindowMemory, NoCopyLeftAfterTheChange) {
    std::vector<TNeedle> needles = NeedlesOf(kCompletedPassword);
    ASSERT_TRUE(RunDialog(kCompletedPassword, true)) << "the dialog's window did not appear";
    needles.push_back(StoredFormIn(m_database.Path(), "lina"));
    ASSERT_GT(needles.back().Masked.size(), 20u) << "the stored form was not read";

    const std::vector<std::string> found = FindInWritableMemory(needles);
    EXPECT_TRUE(found.empty()) << "the password was found:" << Report(found);

    // The typed password was stored: the stored form unmixes to its scrambled bytes. Read after
    // the scan, as reading it puts copies into this program's memory.
    std::string unmixed;
    AppendMasked(unmixed, stored_password::Unmix(StoredPassword()).value_or("").substr(1));
    EXPECT_EQ(unmixed, needles[3].Masked);
}

TEST_F(TypedPasswordWindowMemory, NoCopyLeftAfterCancel) {
    const std::vector<TNeedle> needles = NeedlesOf(kCancelledPassword);
    ASSERT_TRUE(RunDialog(kCancelledPassword, false)) << "the dialog's window did not appear";
    EXPECT_EQ(StoredPassword(), "OLD-lina");

    const std::vector<std::string> found = FindInWritableMemory(needles);
    EXPECT_TRUE(found.empty()) << "the password was found:" << Report(found);
}

}
