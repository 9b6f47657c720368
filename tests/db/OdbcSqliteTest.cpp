// The ODBC engine without a server: the SQLite ODBC driver on a real SQLite file, checked
// through the sqlite3 API directly.
#include "db/EDatabaseError.h"
#include "db/TConnection.h"
#include "db/TQuery.h"
#include "db/OdbcDriverPath.h"
#include "db/TestDatabase.h"

#include <gtest/gtest.h>


namespace {

class OdbcSqliteTest : public ::testing::Test {
protected:
    OdbcSqliteTest() : m_db(AccountTableSql()), m_query(m_connection) {
        m_connection.SetBusyTimeout(1000);
        m_connection.Open(ConnectionString());
    }

    std::string ConnectionString() const {
        return "Provider=MSDASQL;Driver=SQLite3;Database=" + OdbcDriverPath(m_db);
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
