/*
 * Tests TConnection's Open and Close against real files made by TestDatabase. It covers which
 * provider names open a SQLite file, which connection strings and files are refused and with what
 * message, that refusing a FIFO does not block, and that a failed Open or a Close leaves the
 * connection closed so queries on it fail. OpenError is the shared path: it opens a fresh
 * connection and returns the error message, or "(opened)" when nothing was thrown.
 */
#include "db/EDatabaseError.h"
#include "db/TConnection.h"
#include "db/TQuery.h"
#include "db/TestDatabase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <vector>

namespace {

std::string OpenError(const std::string& connectionString) {
    TConnection connection;
    try {
        connection.Open(connectionString);
    } catch (const EDatabaseError& e) {
        // Every refusal that goes through here must also leave the connection closed.
        EXPECT_FALSE(connection.IsOpen());
        return e.Message();
    }
    // This text never contains any expected fragment, so an Open that succeeds fails the caller's
    // check.
    return "(opened)";
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(TConnectionTest, OpensWithEitherProvider) {
    TestDatabase db(AccountTableSql());
    for (const char* provider : {"Microsoft.Jet.OLEDB.4.0", "microsoft.jet.oledb.4.0", "SQLite"}) {
        TConnection connection;
        connection.Open(db.ConnectionString(provider));
        EXPECT_TRUE(connection.IsOpen()) << provider;
        connection.Close();
        EXPECT_FALSE(connection.IsOpen());
    }
}

TEST(TConnectionTest, RefusesWhatItCannotOpen) {
    TestDatabase db;
    auto folder = db.Folder();
    // The length is given so the embedded zero bytes are kept; building from a plain const char*
    // would stop at the first zero.
    WriteFile(folder / "jet.mdb", std::string("\x00\x01\x00\x00Standard Jet DB\x00\x01", 21));
    // The text is long enough to be read as a header yet is no database, so SQLite's own "file is
    // not a database" error is expected.
    WriteFile(folder / "text.db", "This is plain text, long enough to fill a database header.....");
    std::string missing = (folder / "missing.db").string();

    struct Case {
        std::string connectionString;
        std::string message;
    };
    // Each message is a fragment searched for in the error, not the whole text. For the quoted
    // Data Source, "Provider=SQLite;" is 16 bytes and "Data Source=" 12 more, so the opening quote
    // is byte 29.
    std::vector<Case> cases = {
        {"", "数据库连接字符串为空"},
        {"  ", "数据库连接字符串为空"},
        {"Data Source=missing", "Data source name not found"},
        {"Provider=MSDASQL;Data Source=missing", "[IM002]"},
        {"Provider=Other;Data Source=" + missing, "不支持数据库提供程序“Other”"},
        {"Provider=SQLite", "没有指定 Data Source"},
        {"Provider=SQLite;Data Source=" + missing, "数据库文件 \"" + missing + "\" 不存在"},
        {"Provider=SQLite;Data Source=" + folder.string(), "是一个文件夹"},
        {"Provider=SQLite;Data Source=" + (folder / "text.db").string(), "file is not a database"},
        {"Provider=SQLite;Data Source='unclosed", "第 29 个字节处有语法错误"},
    };
#ifdef _WIN32
    // A Jet file goes to the Access driver, which Wine does not have (and this file is only a header).
    cases.push_back({"Provider=SQLite;Data Source=" + (folder / "jet.mdb").string(), "无法打开 ODBC 数据源"});
#else
    // Off Windows a Jet file is recognised and refused by name rather than handed to a driver.
    cases.push_back({"Provider=SQLite;Data Source=" + (folder / "jet.mdb").string(),
                     "是 Jet 数据库，只能在 Windows 上打开"});
    // Devices are files of the file system only on POSIX systems.
    cases.push_back({"Provider=SQLite;Data Source=/dev/zero", "\"/dev/zero\" 不是普通文件"});
    // Both devices exist, so the refusal must come from the file's type, not from its absence.
    cases.push_back({"Provider=SQLite;Data Source=/dev/null", "\"/dev/null\" 不是普通文件"});
#endif
    for (const Case& c : cases)
        EXPECT_NE(OpenError(c.connectionString).find(Utf8ToGbk(c.message)), std::string::npos)
            << c.connectionString << " -> " << GbkToUtf8(OpenError(c.connectionString));
    // No refused Open may create the missing file, as a plain sqlite3_open of a missing path
    // would.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

#ifndef _WIN32
// Opening a FIFO for reading waits for a writer: the file must be refused before that. Windows
// has no FIFOs in its file system.
TEST(TConnectionTest, AFifoIsRefusedWithoutBlocking) {
    TestDatabase db;
    std::string fifo = (db.Folder() / "fifo.db").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The open runs on its own thread, so a blocking open shows up as a timeout instead of hanging
    // the test.
    auto message = std::async(std::launch::async,
                              [&] { return OpenError("Provider=SQLite;Data Source=" + fifo); });
    if (message.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "opening a FIFO blocked";
        // Opening the write end without blocking succeeds once a reader waits, which releases that
        // reader so message.get() below can return.
        close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));   // lets the blocked reader go
    }
    EXPECT_NE(message.get().find("\"" + fifo + "\" " + GBK("不是普通文件")), std::string::npos);
}
#endif

TEST(TConnectionTest, AFailedOpenLeavesTheConnectionClosed) {
    TestDatabase db(AccountTableSql());
    TConnection connection;
    connection.Open(db.ConnectionString());
    // A bad path is opened on an already open connection; the earlier database must not stay open
    // either.
    EXPECT_THROW(connection.Open("Provider=SQLite;Data Source=/nonexistent/x.db"), EDatabaseError);
    EXPECT_FALSE(connection.IsOpen());
    // While closed, Engine throws rather than returning anything.
    EXPECT_THROW(connection.Engine(), EDatabaseError);
}

TEST(TConnectionTest, QueriesFailOnAClosedConnection) {
    TestDatabase db(AccountTableSql());
    TConnection connection;
    TQuery query(connection);
    query.SetSQL("Select * from S014");
    EXPECT_THROW(query.Open(), EDatabaseError);

    connection.Open(db.ConnectionString());
    query.Open();
    query.Edit();
    query.FieldByName("S014002").SetAsString("new");
    connection.Close();
    // The query still holds the edited row, but Post must fail on the closed connection.
    EXPECT_THROW(query.Post(), EDatabaseError);

    // Reopened on another file: the row id read from the first must not be written there.
    TestDatabase other(AccountTableSql());
    connection.Open(other.ConnectionString());
    // After reopening on another file, the pending edit still refers to a row id read from the
    // first file. Post must refuse, and both files keep "old-system" in row 1.
    EXPECT_THROW(query.Post(), EDatabaseError);
    EXPECT_EQ(other.Scalar("SELECT S014002 FROM S014 WHERE rowid = 1"), "old-system");
    EXPECT_EQ(db.Scalar("SELECT S014002 FROM S014 WHERE rowid = 1"), "old-system");
}

}  // namespace
