// The one contract of the database engines, run against every backend a test program
// instantiates it with: SQLite, SQLite through its ODBC driver, PostgreSQL through its ODBC
// driver.
#include "db/EDatabaseError.h"
#include "db/EngineBackend.h"
#include "db/TConnection.h"
#include "db/TDatabaseWork.h"
#include "db/TQuery.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const char kAllRows[] = "system old-system a ~ ~|zhang old-1 b q1 a1|zhang old-2 c q2 a2";

class EngineConformance : public ::testing::TestWithParam<EngineBackendFactory> {
protected:
    void SetUp() override {
        m_backend = GetParam().Make();
        m_backend->Reset();
        m_connection.SetBusyTimeout(1000);
        m_connection.Open(m_backend->ConnectionString());
    }

    // Opens the first row of `user` in `query`, the code bound.
    static void OpenUser(TQuery& query, const std::string& user) {
        query.SetSQL("Select * from S014 where S014001=?");
        query.SetParameters({user});
        query.Open();
    }

    void ExpectPostFails(TQuery& query, const std::string& messagePart) {
        try {
            query.Post();
            ADD_FAILURE() << "posted";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(e.Message().find(Utf8ToGbk(messagePart)), std::string::npos)
                << GbkToUtf8(e.Message());
        }
        EXPECT_TRUE(query.IsEditing());
    }

    std::unique_ptr<EngineBackend> m_backend;
    TConnection m_connection;
};

// Of two rows of one code the first changes, Chinese included; every other row keeps its values.
TEST_P(EngineConformance, PostWritesTheFirstRowOnly) {
    TQuery query(m_connection);
    OpenUser(query, "zhang");
    ASSERT_FALSE(query.IsEmpty());
    EXPECT_EQ(query.FieldByName("S014002").AsString(), "old-1");
    query.Edit();
    query.FieldByName("S014002").SetAsString("it's \"new\"");
    query.FieldByName("s014008").SetAsString(GBK("出生地？"));
    query.FieldByName("S014009").SetAsString(GBK("上海"));
    query.Post();
    EXPECT_FALSE(query.IsEditing());
    EXPECT_EQ(m_backend->AccountRows(),
              "system old-system a ~ ~|zhang it's \"new\" b 出生地？ 上海|zhang old-2 c q2 a2");

    // Read back through the layer; a server may return the changed row last now.
    query.SetSQL("Select * from S014 where S014001=? and S014003=?");
    query.SetParameters({"zhang", "b"});
    query.Open();
    EXPECT_EQ(query.FieldByName("S014008").AsString(), GBK("出生地？"));
    OpenUser(query, "system");
    EXPECT_TRUE(query.FieldByName("S014009").IsNull());
}

// A bound code is only ever a code: quotes, backslashes and SQL in it select nothing else.
TEST_P(EngineConformance, ACodeIsBoundAsText) {
    m_backend->Exec("INSERT INTO S014 VALUES ('o''neil\\', 'old-q', 'd', NULL, NULL)");
    TQuery query(m_connection);
    for (const char* code : {"x' OR '1'='1", "\\' OR 1=1 --", "o'neil"}) {
        OpenUser(query, code);
        EXPECT_TRUE(query.IsEmpty()) << code;
    }
    OpenUser(query, "o'neil\\");
    ASSERT_FALSE(query.IsEmpty());
    query.Edit();
    query.FieldByName("S014002").SetAsString("new");
    query.Post();
    EXPECT_EQ(m_backend->Scalar("SELECT S014002 FROM S014 WHERE S014003 = 'd'"), "new");
    EXPECT_EQ(m_backend->Scalar("SELECT count(*) FROM S014 WHERE S014002 = 'new'"), "1");
}

TEST_P(EngineConformance, ARowDeletedSinceItWasReadIsNotWritten) {
    TQuery query(m_connection);
    OpenUser(query, "system");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");
    m_backend->Exec("DELETE FROM S014 WHERE S014001 = 'system'");
    ExpectPostFails(query, "已被他人修改或删除");
    EXPECT_EQ(m_backend->AccountRows(), "zhang old-1 b q1 a1|zhang old-2 c q2 a2");
}

// Another program changed the password since it was read: ours is not written over theirs.
TEST_P(EngineConformance, ARowChangedSinceItWasReadIsNotWritten) {
    TQuery query(m_connection);
    OpenUser(query, "system");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");
    m_backend->Exec("UPDATE S014 SET S014002 = 'theirs' WHERE S014001 = 'system'");
    ExpectPostFails(query, "已被他人修改或删除");
    EXPECT_EQ(m_backend->Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'system'"), "theirs");

    OpenUser(query, "system");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");
    query.Post();
    EXPECT_EQ(m_backend->Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'system'"), "mine");
}

// A row another transaction keeps locked: the post waits up to the busy time-out, fails and
// writes nothing; once the lock is gone the same post goes through.
TEST_P(EngineConformance, ALockedRowFailsAfterTheBusyTimeoutAndPostsOnceReleased) {
    TQuery query(m_connection);
    OpenUser(query, "system");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");
    std::future<void> lock = m_backend->HoldRowLock("system", 3000ms);
    EXPECT_THROW(query.Post(), EDatabaseError);
    EXPECT_TRUE(query.IsEditing());
    lock.get();
    EXPECT_EQ(m_backend->AccountRows(), kAllRows);
    query.Post();
    EXPECT_EQ(m_backend->Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'system'"), "mine");
}

// A failed post must not keep the row locked: another writer gets in at once, and the same
// query posts once the cause is gone.
TEST_P(EngineConformance, AFailedPostReleasesTheLock) {
    m_backend->RefusePassword("refused");
    TQuery query(m_connection);
    OpenUser(query, "system");
    query.Edit();
    query.FieldByName("S014002").SetAsString("refused");
    ExpectPostFails(query, "refused by a trigger");
    EXPECT_TRUE(m_backend->RowIsFree("system"));
    query.FieldByName("S014002").SetAsString("accepted");
    query.Post();
    EXPECT_EQ(m_backend->Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'system'"), "accepted");
}

TEST_P(EngineConformance, AReadOnlyConnectionWritesNothing) {
    TConnection readOnly;
    readOnly.Open(m_backend->ConnectionString(true));
    TQuery query(readOnly);
    OpenUser(query, "system");
    query.Edit();
    query.FieldByName("S014002").SetAsString("new");
    EXPECT_THROW(query.Post(), EDatabaseError);
    EXPECT_EQ(m_backend->AccountRows(), kAllRows);
}

// The link broke after the connection was opened: the next work opens it again and succeeds.
TEST_P(EngineConformance, WorkReconnectsABrokenConnection) {
    if (!m_backend->BreakConnections())
        GTEST_SKIP() << "a file's connection has no link to break";
    TDatabaseWork work(m_connection, [](TConnection& connection) {
        TQuery query(connection);
        OpenUser(query, "system");
        query.Edit();
        query.FieldByName("S014002").SetAsString("after");
        query.Post();
    });
    ASSERT_TRUE(work.WaitFor(30s));
    work.Finish();
    EXPECT_EQ(m_backend->Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'system'"), "after");
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineConformance, ::testing::ValuesIn(ConformanceBackends()),
                         [](const ::testing::TestParamInfo<EngineBackendFactory>& info) {
                             return info.param.Name;
                         });

}  // namespace
