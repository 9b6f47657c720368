/*
 * Tests TDatabaseWork, which runs a function against a TConnection while the test goes on. WaitFor
 * bounds the wait for it, Finish collects its outcome and rethrows its EDatabaseError,
 * CommitStarted tells whether a commit began, and Abandon gives the work up. The second test holds
 * the work on a promise so that it is still waiting when abandoned. It then releases the work and
 * reads what the late work saw through a second promise.
 */
#include "db/EDatabaseError.h"
#include "db/TDatabaseWork.h"
#include "db/TQuery.h"
#include "db/TestDatabase.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Sets the administrator's password on `connection`.
void SetPassword(TConnection& connection, const std::string& password) {
    // Selects the system row by a bound parameter rather than by text, edits S014002 and posts; a
    // failure at any step comes out as EDatabaseError.
    TQuery query(connection);
    query.SetSQL("Select * from S014 where S014001=?");
    query.SetParameters({"system"});
    query.Open();
    query.Edit();
    query.FieldByName("S014002").SetAsString(password);
    query.Post();
}

TEST(TDatabaseWorkTest, FinishedWorkHandsItsDatabaseBackAndRethrowsItsFailure) {
    TestDatabase db(AccountTableSql());
    TConnection connection;
    connection.SetConnectionString(db.ConnectionString());
    // A null function only opens the database from the connection string set above; after Finish
    // the connection is open.
    TDatabaseWork open(connection, nullptr);
    ASSERT_TRUE(open.WaitFor(10s));
    open.Finish();
    EXPECT_TRUE(connection.IsOpen());

    TDatabaseWork change(connection, [](TConnection& c) { SetPassword(c, "new"); });
    ASSERT_TRUE(change.WaitFor(10s));
    change.Finish();
    EXPECT_TRUE(change.CommitStarted());
    EXPECT_EQ(db.Scalar("SELECT S014002 FROM S014 WHERE rowid = 1"), "new");

    // S015 does not exist, so Open throws. Finish must rethrow that error, no commit has started,
    // and the connection stays open.
    TDatabaseWork failing(connection, [](TConnection& c) {
        TQuery query(c);
        query.SetSQL("Select * from S015");
        query.Open();
    });
    ASSERT_TRUE(failing.WaitFor(10s));
    EXPECT_THROW(failing.Finish(), EDatabaseError);
    EXPECT_FALSE(failing.CommitStarted());
    EXPECT_TRUE(connection.IsOpen());
}

// Work given up before its commit never commits, however late it goes on; the connection lets
// go of that database, and the next work opens it again.
TEST(TDatabaseWorkTest, WorkGivenUpNeverCommitsAndTheNextWorkOpensTheDatabaseAgain) {
    TestDatabase db(AccountTableSql());
    const std::string before = db.AccountRows();
    TConnection connection;
    connection.Open(db.ConnectionString());

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The promise is shared so that the work's copy keeps it alive after the block that made the
    // work ends.
    auto outcome = std::make_shared<std::promise<std::string>>();
    std::future<std::string> late = outcome->get_future();
    {
        TDatabaseWork work(connection, [released, outcome](TConnection& c) {
            released.wait();
            try {
                SetPassword(c, "late");
                outcome->set_value("committed");
            } catch (const EDatabaseError& e) {
                outcome->set_value(GbkToUtf8(e.Message()));
                throw;
            }
        });
        // The work is blocked on released and cannot finish within 50 ms; Abandon then reports
        // false because no commit had begun.
        EXPECT_FALSE(work.WaitFor(50ms));
        EXPECT_FALSE(work.Abandon()) << "no commit was under way";
    }
    // Once the block has ended, the connection is closed even though the abandoned function has
    // not yet run past its wait.
    EXPECT_FALSE(connection.IsOpen());
    // Only now may the work go on. Its SetPassword must fail with the given-up message and
    // rethrow, leaving the rows as they were.
    release.set_value();
    ASSERT_EQ(late.wait_for(10s), std::future_status::ready);
    EXPECT_NE(late.get().find("修改已放弃"), std::string::npos);
    EXPECT_EQ(db.AccountRows(), before);

    // A new work reopens the database by itself and commits normally.
    TDatabaseWork next(connection, [](TConnection& c) { SetPassword(c, "next"); });
    ASSERT_TRUE(next.WaitFor(10s));
    next.Finish();
    EXPECT_TRUE(connection.IsOpen());
    EXPECT_EQ(db.Scalar("SELECT S014002 FROM S014 WHERE rowid = 1"), "next");
}

}  // namespace
