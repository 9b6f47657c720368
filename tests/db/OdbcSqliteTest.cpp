// The ODBC engine without a server: the SQLite ODBC driver on a real SQLite file, checked
// through the sqlite3 API directly.
#include "db/EDatabaseError.h"
#include "db/TConnection.h"
#include "db/TQuery.h"
#include "db/TestDatabase.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The path of a test database as the SQLite ODBC driver takes it. Under Wine that driver is the
// Linux one behind Wine's odbc32, and reads Unix paths.
std::string DriverPath(const TestDatabase& db) {
#ifdef _WIN32
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (char* name = unixFileName ? unixFileName(std::filesystem::path(db.Path()).wstring().c_str()) : nullptr) {
        const std::string path = name;
        HeapFree(GetProcessHeap(), 0, name);
        return path;
    }
#endif
    return db.Path();
}

class OdbcSqliteTest : public ::testing::Test {
protected:
    OdbcSqliteTest() : m_db(AccountTableSql()), m_query(m_connection) {
        m_connection.SetBusyTimeout(1000);
        m_connection.Open(ConnectionString());
    }

    std::string ConnectionString() const {
        return "Provider=MSDASQL;Driver=SQLite3;Database=" + DriverPath(m_db);
    }

    void OpenUser(TQuery& query, const std::string& user) {
        query.Close();
        query.SetSQL("Select * from S014 where S014001='" + user + "'");
        query.Open();
    }

    TestDatabase m_db;
    TConnection m_connection;
    TQuery m_query;
};

TEST_F(OdbcSqliteTest, PostWritesTheFirstRowThroughTheDriver) {
    m_db.Exec("UPDATE S014 SET S014008 = '您最喜欢读的书？' WHERE rowid = 3");
    OpenUser(m_query, "zhang");
    ASSERT_FALSE(m_query.IsEmpty());
    EXPECT_EQ(m_query.FieldByName("s014002").AsString(), "old-1");
    m_query.Edit();
    m_query.FieldByName("S014002").SetAsString("it's \"new\"");
    m_query.FieldByName("S014008").SetAsString(GBK("出生地？"));
    m_query.FieldByName("S014009").SetAsString(GBK("上海"));
    m_query.Post();

    EXPECT_EQ(m_db.AccountRows(),
              "systemold-system~~|zhangit's \"new\"出生地？上海|zhangold-2您最喜欢读的书？a2");
    OpenUser(m_query, "system");
    EXPECT_TRUE(m_query.FieldByName("S014009").IsNull());
    OpenUser(m_query, "zhang");
    EXPECT_EQ(m_query.FieldByName("S014008").AsString(), GBK("出生地？"));
}

// The row is found by the values it was read with: a row changed meanwhile is not written.
TEST_F(OdbcSqliteTest, ARowChangedSinceItWasReadIsNotWritten) {
    OpenUser(m_query, "system");
    m_query.Edit();
    m_query.FieldByName("S014002").SetAsString("mine");
    m_db.Exec("UPDATE S014 SET S014003 = 'theirs' WHERE S014001 = 'system'");
    try {
        m_query.Post();
        ADD_FAILURE() << "posted over a changed row";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find(GBK("已被他人修改或删除")), std::string::npos)
            << GbkToUtf8(e.Message());
    }
    EXPECT_EQ(m_db.Scalar("SELECT S014002 || S014003 FROM S014 WHERE S014001 = 'system'"),
              "old-systemtheirs");
}

// Two rows alike in every column cannot be told apart: the UPDATE that would change both is
// rolled back.
TEST_F(OdbcSqliteTest, RowsThatCannotBeToldApartAreNotWritten) {
    m_db.Exec("INSERT INTO S014 SELECT * FROM S014 WHERE S014001 = 'system'");
    OpenUser(m_query, "system");
    m_query.Edit();
    m_query.FieldByName("S014002").SetAsString("new");
    try {
        m_query.Post();
        ADD_FAILURE() << "posted into two rows";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find(GBK("与多条记录相符")), std::string::npos)
            << GbkToUtf8(e.Message());
    }
    EXPECT_EQ(m_db.Scalar("SELECT group_concat(S014002) FROM S014 WHERE S014001 = 'system'"),
              "old-system,old-system");
}

TEST_F(OdbcSqliteTest, AFailedPostReleasesTheWriteLock) {
    m_db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON S014 WHEN NEW.S014002 = 'refused' "
              "BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END");
    OpenUser(m_query, "system");
    m_query.Edit();
    m_query.FieldByName("S014002").SetAsString("refused");
    EXPECT_THROW(m_query.Post(), EDatabaseError);

    sqlite3* other = m_db.Open();
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);

    m_query.FieldByName("S014002").SetAsString("accepted");
    m_query.Post();
    EXPECT_EQ(m_db.Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'system'"), "accepted");
}

TEST_F(OdbcSqliteTest, ReadOnlyModeFailsToPost) {
    TConnection readOnly;
    readOnly.Open(ConnectionString() + ";Mode=Read");
    TQuery query(readOnly);
    OpenUser(query, "system");
    query.Edit();
    query.FieldByName("S014002").SetAsString("new");
    EXPECT_THROW(query.Post(), EDatabaseError);
    EXPECT_EQ(m_db.AccountRows(), "systemold-system~~|zhangold-1q1a1|zhangold-2q2a2");
}

// Open keeps nothing that its text wrote, and only a select with one table's columns can be
// written back.
TEST_F(OdbcSqliteTest, OnlyASelectOfOneTableIsWritable) {
    m_query.SetSQL("DELETE FROM S014");
    EXPECT_THROW(m_query.Open(), EDatabaseError);
    EXPECT_EQ(m_db.AccountRows(), "systemold-system~~|zhangold-1q1a1|zhangold-2q2a2");

    m_db.Exec("CREATE TABLE T (S014001 TEXT, X TEXT); INSERT INTO T VALUES ('system', 'x')");
    for (const char* sql : {"Select count(*) AS N from S014",
                            "Select S014.S014002, T.X from S014 join T using (S014001)"}) {
        m_query.SetSQL(sql);
        m_query.Open();
        ASSERT_FALSE(m_query.IsEmpty()) << sql;
        EXPECT_THROW(m_query.Edit(), EDatabaseError) << sql;
    }
}

TEST(OdbcConnectionTest, ReportsTheDriverManagersErrorWithItsStateAndNoPassword) {
    TConnection connection;
    try {
        connection.Open("Provider=MSDASQL;Driver=No Such Driver;PWD=Secret-Pw-1");
        ADD_FAILURE() << "opened";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find(GBK("无法打开 ODBC 数据源：[01000] ")), std::string::npos)
            << GbkToUtf8(e.Message());
        EXPECT_EQ(e.Message().find("Secret-Pw-1"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(connection.IsOpen());
}

}  // namespace
