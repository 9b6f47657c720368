/*
 * Tests TQuery's cycle of SetSQL, SetParameters, Open, Edit, field changes, Post, Cancel and Close
 * on a real SQLite file. It also covers the refusals: calls out of order, results that are not one
 * row of one table, texts that are not exactly one SELECT, and write-protected files. The fixture
 * opens m_connection on the account table with a 100 ms busy timeout. Writes are checked through
 * TestDatabase's own connection, so they show what reached the file.
 */
#include "db/EDatabaseError.h"
#include "db/TConnection.h"
#include "db/TQuery.h"
#include "db/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

class TQueryTest : public ::testing::Test {
protected:
    // Members are built in declaration order (m_db, m_connection, m_query), so the query receives
    // a constructed connection; the busy timeout is set before Open.
    TQueryTest() : m_db(AccountTableSql()), m_query(m_connection) {
        m_connection.SetBusyTimeout(100);
        m_connection.Open(m_db.ConnectionString());
    }

    void OpenUser(const std::string& user) {
        m_query.Close();
        // The user name is pasted into the SQL text, so names used in tests must hold no quote.
        m_query.SetSQL("Select * from S014 where S014001='" + user + "'");
        m_query.Open();
    }

    // Reads through the test's own connection, bypassing TQuery; the result is nullopt for NULL or
    // no row.
    std::optional<std::string> Column(const std::string& column, int rowid) {
        return m_db.Scalar("SELECT " + column + " FROM S014 WHERE rowid = " +
                           std::to_string(rowid));
    }

    TestDatabase m_db;
    TConnection m_connection;
    TQuery m_query;
};

TEST_F(TQueryTest, CancelDropsTheChanges) {
    OpenUser("system");
    m_query.Edit();
    m_query.FieldByName("S014002").SetAsString("changed");
    m_query.Cancel();
    EXPECT_EQ(m_query.FieldByName("S014002").AsString(), "old-system");
    // After Cancel the query is no longer editing, so Post throws. A new Edit with no change then
    // posts nothing.
    EXPECT_THROW(m_query.Post(), EDatabaseError);
    m_query.Edit();
    m_query.Post();   // nothing changed since Cancel
    EXPECT_EQ(Column("S014002", 1), "old-system");
}

TEST_F(TQueryTest, UnknownFieldFailsBeforeAnythingIsWritten) {
    m_db.Exec("CREATE TABLE T (S014001 TEXT, S014002 TEXT);"
              "INSERT INTO T VALUES ('system', 'old')");
    m_query.SetSQL("Select * from T where S014001='system'");
    m_query.Open();
    m_query.Edit();
    m_query.FieldByName("S014002").SetAsString("new");
    // Asking for a column the table lacks throws while an edit is pending; Close must then drop
    // the pending change, as the file still holds "old".
    EXPECT_THROW(m_query.FieldByName("S014008"), EDatabaseError);
    m_query.Close();
    EXPECT_EQ(m_db.Scalar("SELECT S014002 FROM T"), "old");
}

// Each "?" takes one value: a text with more placeholders than values is refused.
TEST_F(TQueryTest, ParametersMustMatchThePlaceholders) {
    m_query.SetSQL("Select * from S014 where S014001=? and S014002=?");
    m_query.SetParameters({"system"});
    // The text has two placeholders but only one value, so Open refuses and leaves the query
    // inactive.
    EXPECT_THROW(m_query.Open(), EDatabaseError);
    EXPECT_FALSE(m_query.IsActive());
}

TEST_F(TQueryTest, EmptyResultCannotBeEdited) {
    OpenUser("nobody");
    EXPECT_TRUE(m_query.IsEmpty());
    // On an empty result a field still exists and reads as null, but Edit throws.
    EXPECT_TRUE(m_query.FieldByName("S014002").IsNull());
    EXPECT_THROW(m_query.Edit(), EDatabaseError);
}

TEST_F(TQueryTest, MisuseFailsLoudly) {
    EXPECT_THROW(m_query.IsEmpty(), EDatabaseError);   // not open
    EXPECT_THROW(m_query.Open(), EDatabaseError);      // no SQL text
    OpenUser("system");
    EXPECT_THROW(m_query.FieldByName("S014002").SetAsString("x"), EDatabaseError);   // not editing
    EXPECT_THROW(m_query.Post(), EDatabaseError);
    m_query.Close();
    EXPECT_FALSE(m_query.IsActive());
    EXPECT_THROW(m_query.FieldByName("S014002"), EDatabaseError);
    // The expected text is the three rows joined by "|", each row's four columns run together with
    // "~" for NULL; it shows that no misuse wrote anything.
    EXPECT_EQ(m_db.AccountRows(), "systemold-system~~|zhangold-1q1a1|zhangold-2q2a2");
}

TEST_F(TQueryTest, OnlyColumnsOfTheTableCanBeWritten) {
    // The text uses select all, a column list and an alias: the plain column can be written back,
    // the computed U cannot.
    m_query.SetSQL("select all S014002, upper(S014001) AS U from S014 where S014001='system'");
    m_query.Open();
    m_query.Edit();
    EXPECT_THROW(m_query.FieldByName("U").SetAsString("x"), EDatabaseError);
    m_query.FieldByName("S014002").SetAsString("through a column list");
    m_query.Post();
    EXPECT_EQ(Column("S014002", 1), "through a column list");

    // Results that do not map onto one row of one table are read-only.
    for (const char* sql : {"Select count(*) AS N from S014",
                            "Select DISTINCT S014001 from S014",
                            "Select a.S014002 from S014 a join S014 b on a.rowid = b.rowid"}) {
        m_query.SetSQL(sql);
        m_query.Open();
        ASSERT_FALSE(m_query.IsEmpty()) << sql;
        // Aggregates, DISTINCT and a self-join each return rows, yet each is refused at Edit.
        EXPECT_THROW(m_query.Edit(), EDatabaseError) << sql;
    }
}

TEST_F(TQueryTest, OpenRunsOnlyOneSelect) {
    struct Case {
        const char* sql;
        const char* message;
    };
    const Case cases[] = {
        {"Select * from S015", "no such table: S015"},
        {"Selec * from S014", "syntax error"},
        {"DELETE FROM S014", "只能打开返回记录的查询语句"},
        {"Select * from S014; DELETE FROM S014", "不止一条语句"},
    };
    for (const Case& c : cases) {
        m_query.SetSQL(c.sql);
        try {
            m_query.Open();
            ADD_FAILURE() << "opened " << c.sql;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find(Utf8ToGbk(c.message)), std::string::npos)
                << GbkToUtf8(e.Message());
        }
        EXPECT_FALSE(m_query.IsActive());
    }
    // None of the refused texts ran, DELETE included.
    EXPECT_EQ(m_db.AccountRows(), "systemold-system~~|zhangold-1q1a1|zhangold-2q2a2");
    // A trailing comment and semicolon still count as one statement.
    m_query.SetSQL("Select * from S014 -- the user's row\n;");
    EXPECT_NO_THROW(m_query.Open());
}

TEST_F(TQueryTest, WriteProtectedFileFailsToPost) {
    m_connection.Close();
    // Every write bit is cleared. The connection was closed first, so it opens anew on the
    // protected file.
    std::filesystem::permissions(m_db.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
    // Root may write to it all the same, and so may Wine's programs run by root.
    if (std::FILE* file = std::fopen(m_db.Path().c_str(), "r+b")) {
        std::fclose(file);
        // If the file still opens for writing, the refusal cannot be shown, so the test is skipped
        // rather than failed.
        GTEST_SKIP() << "this user may write to write-protected files";
    }
    m_connection.Open(m_db.ConnectionString());
    OpenUser("system");
    m_query.Edit();
    m_query.FieldByName("S014002").SetAsString("new");
    // Post fails on the read-only file, and the row keeps its old value.
    EXPECT_THROW(m_query.Post(), EDatabaseError);
    EXPECT_EQ(Column("S014002", 1), "old-system");
}

}  // namespace

namespace {

// Each open sees the table as it is then, also when another program changed its columns after
// this connection read the schema.
TEST_F(TQueryTest, EachOpenSeesColumnsAddedMeanwhile) {
    // T is created on another connection after the fixture opened m_connection.
    m_db.Exec("CREATE TABLE T (S014001 TEXT, S014002 TEXT); INSERT INTO T VALUES ('system', 'old')");
    m_query.SetSQL("Select * from T where S014001='system'");
    m_query.Open();
    EXPECT_THROW(m_query.FieldByName("S014008"), EDatabaseError);

    // The column is added by another connection after the first query opened; the new query's Open
    // must see it and write it.
    m_db.Exec("ALTER TABLE T ADD COLUMN S014008 TEXT");
    TQuery next(m_connection);
    next.SetSQL("Select * from T where S014001='system'");
    next.Open();
    next.Edit();
    next.FieldByName("S014002").SetAsString("new");
    next.FieldByName("S014008").SetAsString("q");
    next.Post();
    EXPECT_EQ(m_db.Scalar("SELECT S014002 || S014008 FROM T"), "newq");
}

// A field handed out stays readable after its query closed or reopened, and can no longer
// change anything.
TEST_F(TQueryTest, AFieldOutlivesItsQueryReadOnly) {
    OpenUser("system");
    m_query.Edit();
    // The TField is held by value, so it outlives the query's own state.
    TField password = m_query.FieldByName("S014002");
    password.SetAsString("edited");
    m_query.Close();
    // Reading still gives the edited value after Close, but writing throws, also once the query
    // has reopened on another row.
    EXPECT_EQ(password.AsString(), "edited");
    EXPECT_THROW(password.SetAsString("late"), EDatabaseError);

    OpenUser("zhang");
    m_query.Edit();
    EXPECT_THROW(password.SetAsString("late"), EDatabaseError);
    m_query.Post();
    // None of the held field's edits reached the file, and Post of zhang's unchanged row wrote
    // nothing.
    EXPECT_EQ(m_db.AccountRows(), "systemold-system~~|zhangold-1q1a1|zhangold-2q2a2");
}

}  // namespace
