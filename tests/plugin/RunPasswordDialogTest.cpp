// One host call, in process on the headless desktop: the failure path, the hand-over to the
// dialog, the adopted host window and the database connection's lifetime.
#include "db/TestDatabase.h"
#include "msgbox/ShownMessage.h"
#include "plugin/HostRecords.h"
#include "plugin/RunPasswordDialog.h"
#include "support/TestDriver.h"
#include "toolkit/TApplication.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// One account, lina, whose stored password is 'OLD'. S014002 is the column read back after a
// change.
const char kAccounts[] = "CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014008 TEXT, S014009 TEXT);"
                         "INSERT INTO S014 VALUES ('lina', 'OLD', '', '');";

// How many of this process's file descriptors refer to `path`.
int OpenDescriptors(const std::string& path) {
    // Each /proc/self/fd link whose target starts with path is counted, so files named with path
    // as a prefix count too. Links that cannot be read are skipped.
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.string().rfind(path, 0) == 0)
            ++count;
    }
    return count;
}

class RunPasswordDialogTest : public ::testing::Test {
protected:
    // The message of the message dialog that is modal now, confirmed with its OK button.
    void ExpectMessage(std::string& text) {
        // The handler runs when the next modal form opens. It captures text by reference, so the
        // caller's string must outlive that call.
        m_driver.OnNextModal([&](TCustomForm& form) {
            text = ShownMessage(form);
            m_driver.Click("btnOK");
        });
    }

    TestDriver m_driver;
};

TEST_F(RunPasswordDialogTest, AMissingDatabaseIsReportedWithoutADialogAndNotCreated) {
    TestDatabase folder;
    // A fresh folder holds nothing, so this file does not exist, and the check below proves the
    // failed open did not create it.
    std::string missing = (folder.Folder() / "missing.db").string();
    std::string message;
    ExpectMessage(message);

    RunPasswordDialog(0, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + missing, "lina", "");

    EXPECT_EQ(message.rfind("调用失败，错误信息：", 0), 0u) << message;
    // The text must go on past the fixed prefix.
    EXPECT_GT(message.size(), std::string("调用失败，错误信息：").size()) << "the database's own text follows";
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(m_driver.StepsLeft());
}

TEST_F(RunPasswordDialogTest, AnEmptyConnectionStringIsReportedTheSameWay) {
    std::string message;
    ExpectMessage(message);
    RunPasswordDialog(0, "", "lina", "");
    EXPECT_EQ(message.rfind("调用失败，错误信息：", 0), 0u) << message;
}

TEST_F(RunPasswordDialogTest, TheConnectionIsClosedWhenTheCallReturns) {
    TestDatabase database(kAccounts);
    // Cancelled.
    m_driver.OnNextModal([&](TCustomForm&) { m_driver.Click("xImgNo"); });
    RunPasswordDialog(0, database.ConnectionString(), "lina", "");
    EXPECT_EQ(OpenDescriptors(database.Path()), 0);

    // Changed.
    std::string message;
    // The new password is typed into both fields, with Tab between them, then confirmed. The
    // handler ExpectMessage registers next answers the success message.
    m_driver.OnNextModal([&](TCustomForm&) {
        m_driver.Type("abc");
        m_driver.PressKey(VK_TAB);
        m_driver.Type("abc");
        m_driver.Click("xImgOk");
    });
    ExpectMessage(message);
    RunPasswordDialog(0, database.ConnectionString(), "lina", "");
    EXPECT_EQ(message, "密码修改成功!");
    // Only inequality is checked, since the stored form of the new password is not the plain text.
    EXPECT_NE(database.Scalar("SELECT S014002 FROM S014"), "OLD");
    EXPECT_EQ(OpenDescriptors(database.Path()), 0);
    EXPECT_TRUE(Application->Forms().empty());
}

// The empty connection string makes each call fail after only a message, yet the host handle is
// still taken. The same handle leaves it unchanged, a different one replaces it, and the reset at
// the end keeps it from leaking into later tests.
TEST_F(RunPasswordDialogTest, TheHostWindowIsAdoptedAndReplacedOnlyByAnotherOne) {
    std::string message;
    ExpectMessage(message);
    RunPasswordDialog(0x2a00001, "", "lina", "");
    EXPECT_EQ(Application->Handle(), 0x2a00001u);
    ExpectMessage(message);
    RunPasswordDialog(0x2a00001, "", "lina", "");
    EXPECT_EQ(Application->Handle(), 0x2a00001u);
    ExpectMessage(message);
    RunPasswordDialog(0x3100007, "", "lina", "");
    EXPECT_EQ(Application->Handle(), 0x3100007u);
    Application->SetHandle(0);
}

TEST(HostRecords, LengthBytesAreClampedToTheirField) {
    TPlugExecuteParams params{};
    params.UserCode[0] = 255;
    for (std::size_t i = 1; i < sizeof params.UserCode; ++i)
        params.UserCode[i] = 'u';
    params.SecondCode[0] = 3;
    params.SecondCode[1] = 'a';
    params.SecondCode[2] = 'b';
    params.SecondCode[3] = 'c';
    // The length byte 255 is clamped to what the field can hold: with sizeof UserCode being 60,
    // one length byte leaves 59 characters. A length of 0 gives an empty string.
    EXPECT_EQ(ReadLengthPrefixed(params.UserCode), std::string(59, 'u'));
    EXPECT_EQ(ReadLengthPrefixed(params.SecondCode), "abc");
    params.UserCode[0] = 0;
    EXPECT_EQ(ReadLengthPrefixed(params.UserCode), "");
}

}
