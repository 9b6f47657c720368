// The failure table: what the user sees when the database fails the plug-in in each way we know
// of, that nothing is written on failure, and that the file stays whole.
#include "FaultCall.h"
#include "FaultDatabase.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Lets file modes hold for this thread while it lives, also when the test runs as root: the
// capabilities that override them leave the effective set and come back afterwards. The
// files stay the test user's own, so the owner's bits of each mode are the ones that count.
class TFileModesHold {
public:
    // capget fills both 32-bit words of the version 3 capability sets. If it fails, nothing is
    // lowered and m_changed stays false. All three capabilities lie below 32, so only the first
    // word's effective bits are cleared. The permitted set keeps them, which lets the destructor
    // raise them again.
    TFileModesHold() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << capability);
        m_changed = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    // Restores only what the constructor lowered. A failed restore is reported through
    // ADD_FAILURE, since a destructor cannot assert.
    ~TFileModesHold() {
        if (m_changed && syscall(SYS_capset, &m_header, m_saved) != 0)
            ADD_FAILURE() << "cannot restore the capabilities";
    }

private:
    // Pid 0 names the calling thread, so only this thread loses the capabilities.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_changed = false;
};

// One refused write per row. setupSql builds the database, connectionSuffix is appended to the
// connection string, and passwordTable is where the unchanged password is read back.
struct RefusedWrite {
    const char* name;
    const char* setupSql;
    const char* connectionSuffix;
    bool withQuestion;
    // The modes of the file and its folder; none leaves them as they are.
    fs::perms fileMode;
    fs::perms folderMode;
    const char* passwordTable;
};

TEST(FailureTable, EveryRefusedWriteShowsTheUpdateFailureAndWritesNothing) {
    constexpr auto none = fs::perms::none;
    constexpr auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr auto readExec = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    constexpr auto all = fs::perms::all;
    constexpr auto readWrite = readOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const RefusedWrite rows[] = {
        {"database file read-only", kAccountsSql, "", false, readOnly, all, "S014"},
        {"folder read-only", kAccountsSql, "", false, readWrite, readExec, "S014"},
        {"Mode=Read", kAccountsSql, ";Mode=Read", false, none, none, "S014"},
        {"table missing", "CREATE TABLE S015 (S014001 TEXT, S014002 TEXT); INSERT INTO S015 VALUES ('lina', 'OLD');",
         "", false, none, none, "S015"},
        {"column missing", "CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014009 TEXT);"
                           "INSERT INTO S014 VALUES ('lina', 'OLD', 'a');",
         "", true, none, none, "S014"},
        {"a view", "CREATE TABLE accounts (S014001 TEXT, S014002 TEXT, S014008 TEXT, S014009 TEXT);"
                   "INSERT INTO accounts VALUES ('lina', 'OLD', 'q', 'a');"
                   "CREATE VIEW S014 AS SELECT * FROM accounts;",
         "", false, none, none, "accounts"},
        {"a trigger that aborts", "CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014008 TEXT, S014009 TEXT);"
                                  "INSERT INTO S014 VALUES ('lina', 'OLD', 'q', 'a');"
                                  "CREATE TRIGGER frozen BEFORE UPDATE ON S014 "
                                  "BEGIN SELECT RAISE(ABORT, 'accounts are frozen'); END;",
         "", false, none, none, "S014"},
    };
    for (const RefusedWrite& row : rows) {
        SCOPED_TRACE(row.name);
        TestDatabase database(row.setupSql);
        // Modes are applied only when fileMode is set, and the folder's mode goes with it. The
        // "database file read-only" row leaves the folder at all, so only the file refuses the
        // write.
        if (row.fileMode != none) {
            fs::permissions(database.Path(), row.fileMode);
            fs::permissions(database.Folder(), row.folderMode);
        }
        std::vector<std::string> messages;
        {
            FaultCall call;
            // The capabilities are dropped only for rows that rely on file modes. They come back
            // at the end of this block, before the checks below read the database.
            std::optional<TFileModesHold> modesHold;
            if (row.fileMode != none)
                modesHold.emplace();
            messages = call.Run(database.ConnectionString() + row.connectionSuffix, {nullptr}, row.withQuestion);
        }
        EXPECT_EQ(messages, std::vector<std::string>{kUpdateFailed});
        EXPECT_EQ(StoredPassword(database, row.passwordTable), "OLD");
        EXPECT_EQ(IntegrityOf(database), "ok");
        // No journal left beside the file shows that no write was begun and left half done.
        EXPECT_FALSE(fs::exists(database.Path() + "-journal"));
    }
}

TEST(FailureTable, ALockTakenByAnotherWriterFailsTheOkAndASecondOkAfterItSucceeds) {
    TestDatabase database(kAccountsSql);
    // A second connection stands in for another program writing to the same file.
    sqlite3* other = database.Open();
    FaultCall call;
    const auto messages = call.Run(database.ConnectionString(), {
        [&] { ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK); },
        [&] {
            EXPECT_EQ(StoredPassword(database), "OLD");
            ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        },
    });
    sqlite3_close(other);
    EXPECT_EQ(messages, (std::vector<std::string>{kUpdateFailed, kChanged}));
    EXPECT_EQ(stored_password::DecodeAsciiPassword(StoredPassword(database)), FaultCall::Password);
    EXPECT_EQ(IntegrityOf(database), "ok");
}

// Here the lock is taken before the call starts, so the call itself fails with SQLite's "database
// is …" text, and no dialog or update message is shown.
TEST(FailureTable, ADatabaseLockedBeforeTheCallIsReportedWithoutADialog) {
    TestDatabase database(kAccountsSql);
    sqlite3* other = database.Open();
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE S014 SET S014009 = 'pending'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    FaultCall call;
    const auto messages = call.Run(database.ConnectionString(), {nullptr});
    // Rolled back after the call, so the pending update on S014009 never lands.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(kCallFailed, 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("database is"), std::string::npos) << messages[0];
    EXPECT_EQ(StoredPassword(database), "OLD");
    EXPECT_EQ(IntegrityOf(database), "ok");
}

TEST(FailureTable, AFileDeletedOrReplacedWhileTheDialogIsOpenIsNotWrittenBehindTheUsersBack) {
    {
        SCOPED_TRACE("deleted");
        TestDatabase database(kAccountsSql);
        FaultCall call;
        const auto messages = call.Run(database.ConnectionString(), {[&] { fs::remove(database.Path()); }});
        EXPECT_EQ(messages, std::vector<std::string>{kUpdateFailed});
        EXPECT_FALSE(fs::exists(database.Path())) << "no new database in its place";
    }
    {
        SCOPED_TRACE("replaced");
        TestDatabase database(kAccountsSql);
        TestDatabase replacement(kAccountsSql);
        FaultCall call;
        // The rename puts a different file at the same path. The OK must fail and not write into
        // the file that took the old one's place.
        const auto messages = call.Run(database.ConnectionString(), {[&] {
            fs::rename(replacement.Path(), database.Path());
        }});
        EXPECT_EQ(messages, std::vector<std::string>{kUpdateFailed});
        EXPECT_EQ(StoredPassword(database), "OLD");
        EXPECT_EQ(IntegrityOf(database), "ok");
    }
}

// Rewriting in place keeps the same file, so the OK writes into its current contents. The
// 'restored' marker proves the change landed on the rewritten bytes.
TEST(FailureTable, AFileRewrittenInPlaceWhileTheDialogIsOpenIsChangedAsItIsNow) {
    TestDatabase database(kAccountsSql);
    TestDatabase restored(kAccountsSql);
    restored.Exec("UPDATE S014 SET S014009 = 'restored'");
    FaultCall call;
    const auto messages = call.Run(database.ConnectionString(), {[&] {
        WriteFileBytes(database.Path(), FileBytes(restored.Path()));
    }});
    EXPECT_EQ(messages, std::vector<std::string>{kChanged});
    EXPECT_EQ(stored_password::DecodeAsciiPassword(StoredPassword(database)), FaultCall::Password);
    EXPECT_EQ(database.Scalar("SELECT S014009 FROM S014"), "restored");
    EXPECT_EQ(IntegrityOf(database), "ok");
}

// A database of many pages whose account table lies past the first few, for cutting and
// damaging it.
std::string LargeAccountsSql() {
    // Forty 3000-byte random blobs take about one default 4096-byte page each. The account table
    // made after them therefore lies some forty pages in: cutting the file to 4 pages removes it,
    // and damaging the last page hits it.
    return "CREATE TABLE filler (data BLOB);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)"
           " INSERT INTO filler SELECT randomblob(3000) FROM n;" +
           std::string(kAccountsSql);
}

struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> damage;
    const char* expected;  // the message, or its start for the call failure
};

TEST(FailureTable, BrokenDatabaseFilesAreReportedAndLeftAsTheyAre) {
    const BrokenFile rows[] = {
        {"zero-length", [](const std::string& path) { WriteFileBytes(path, ""); }, kUpdateFailed},
        {"not a database", [](const std::string& path) { WriteFileBytes(path, std::string(4096, 'x')); }, kCallFailed},
        {"truncated", [](const std::string& path) { WriteFileBytes(path, FileBytes(path).substr(0, 4 * 4096)); },
         kCallFailed},
        {"corrupt", [](const std::string& path) {
             std::string bytes = FileBytes(path);
             // Only the last 4096 bytes are overwritten, each with the low byte of i * 7, so the
             // header and the first pages stay readable.
             for (std::size_t i = bytes.size() - 4096; i < bytes.size(); ++i)
                 bytes[i] = char(i * 7);
             WriteFileBytes(path, bytes);
         }, kUpdateFailed},
    };
    for (const BrokenFile& row : rows) {
        SCOPED_TRACE(row.name);
        TestDatabase database(LargeAccountsSql());
        row.damage(database.Path());
        // The snapshot is taken after the damage, so any difference afterwards comes from the call
        // itself.
        const std::string before = FileBytes(database.Path());
        FaultCall call;
        const auto messages = call.Run(database.ConnectionString(), {nullptr});
        ASSERT_EQ(messages.size(), 1u);
        // rfind with position 0 finds a match only at the start, so this checks that the message
        // begins with the expected text. The full call failure message carries more after it.
        EXPECT_EQ(messages[0].rfind(row.expected, 0), 0u) << messages[0];
        EXPECT_EQ(FileBytes(database.Path()) == before, true) << "the file is left as it was";
    }
}

TEST(FailureTable, AFolderAFifoOrADeviceAsDataSourceIsReportedAtOnceWithoutADialog) {
    TestDatabase database;
    const std::string fifo = (database.Folder() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A folder, a FIFO and a character device each have to be refused when opened, and the message
    // must name the source.
    for (const std::string& source : {database.Folder().string(), fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(source);
        FaultCall call;
        const auto messages = call.Run("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + source, {nullptr});
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(kCallFailed, 0), 0u) << messages[0];
        EXPECT_NE(messages[0].find(source), std::string::npos) << messages[0];
    }
}

// The first OK fails, presumably for the missing S014008 column, while the password is still
// "OLD". Once the column is added between the two presses, the second OK finds it and succeeds.
TEST(FailureTable, AColumnAddedByAnotherProgramIsSeenByTheNextOk) {
    TestDatabase database("CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014009 TEXT);"
                          "INSERT INTO S014 VALUES ('lina', 'OLD', 'a');");
    FaultCall call;
    const auto messages = call.Run(database.ConnectionString(), {
        nullptr,
        [&] {
            EXPECT_EQ(StoredPassword(database), "OLD");
            database.Exec("ALTER TABLE S014 ADD COLUMN S014008 TEXT");
        },
    }, true);
    EXPECT_EQ(messages, (std::vector<std::string>{kUpdateFailed, kChanged}));
    EXPECT_EQ(stored_password::DecodeAsciiPassword(StoredPassword(database)), FaultCall::Password);
    EXPECT_EQ(IntegrityOf(database), "ok");
}

}
