// The database layer's query against a real PostgreSQL server through the PostgreSQL ODBC
// driver: how rows are found again, concurrent writers, failed posts and a server that does
// not answer.
#include "db/EDatabaseError.h"
#include "db/TConnection.h"
#include "db/TQuery.h"
#include "server/PostgresServer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

class ServerQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<PostgresServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        s_server->Sql("DROP TABLE IF EXISTS S014;"
                      "CREATE TABLE S014 (S014001 varchar(60), S014002 varchar(200), "
                      "S014003 integer, S014008 varchar(100), S014009 text);"
                      "INSERT INTO S014 VALUES ('lina', 'OLD', 7, NULL, NULL);"
                      "INSERT INTO S014 VALUES ('wang', 'OLD-wang', 8, 'q', 'a');");
    }

    static void OpenUser(TConnection& connection, TQuery& query, const std::string& user) {
        if (!connection.IsOpen())
            connection.Open(s_server->ConnectionString());
        query.SetSQL("Select * from S014 where S014001='" + user + "'");
        query.Open();
    }

    static std::unique_ptr<PostgresServer> s_server;
};

std::unique_ptr<PostgresServer> ServerQueryTest::s_server;

// Both hosts read the row, then post at the same moment: the first UPDATE to reach the row
// wins, the other waits for its lock, then finds the row changed and writes nothing.
TEST_F(ServerQueryTest, OfTwoConcurrentChangesOfOneUserExactlyOneWins) {
    for (const char* key : {"", "ALTER TABLE S014 ADD PRIMARY KEY (S014001)"}) {
        SetUp();
        if (*key)
            s_server->Sql(key);
        TConnection connections[2];
        std::unique_ptr<TQuery> queries[2];
        for (int i = 0; i < 2; ++i) {
            queries[i] = std::make_unique<TQuery>(connections[i]);
            OpenUser(connections[i], *queries[i], "lina");
            queries[i]->Edit();
            queries[i]->FieldByName("S014002").SetAsString("NEW-" + std::to_string(i));
            queries[i]->FieldByName("S014008").SetAsString(i == 0 ? "q0" : "q1");
            queries[i]->FieldByName("S014009").SetAsString(i == 0 ? "a0" : "a1");
        }
        std::barrier start(2);
        std::atomic<int> winner = -1, failures = 0;
        auto post = [&](int i) {
            start.arrive_and_wait();
            try {
                queries[i]->Post();
                winner = i;
            } catch (const EDatabaseError& e) {
                EXPECT_NE(e.Message().find(GBK("已被他人修改或删除")), std::string::npos)
                    << GbkToUtf8(e.Message());
                ++failures;
            }
        };
        std::thread first(post, 0), second(post, 1);
        first.join();
        second.join();
        ASSERT_EQ(failures, 1) << key;
        ASSERT_NE(winner, -1) << key;
        std::string n = std::to_string(winner.load());
        EXPECT_EQ(s_server->Sql("SELECT S014002, S014008, S014009 FROM S014 WHERE S014001 = 'lina'"),
                  "NEW-" + n + "|q" + n + "|a" + n)
            << key;
        EXPECT_EQ(s_server->Sql("SELECT count(*) FROM S014"), "2");
    }
}

// A failed post must not keep the row locked: another writer gets in at once, and the same
// query posts once the cause is gone.
TEST_F(ServerQueryTest, AFailedPostReleasesTheRowLock) {
    s_server->Sql("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                  "IF NEW.s014002 = 'refused' THEN RAISE EXCEPTION 'refused by a trigger'; END IF; "
                  "RETURN NEW; END $$ LANGUAGE plpgsql;"
                  "CREATE TRIGGER refuse BEFORE UPDATE ON S014 FOR EACH ROW EXECUTE FUNCTION refuse();");
    TConnection connection;
    TQuery query(connection);
    OpenUser(connection, query, "lina");
    query.Edit();
    query.FieldByName("S014002").SetAsString("refused");
    EXPECT_THROW(query.Post(), EDatabaseError);

    EXPECT_EQ(s_server->Sql("SELECT S014001 FROM S014 WHERE S014001 = 'lina' FOR UPDATE NOWAIT"),
              "lina");
    query.FieldByName("S014002").SetAsString("accepted");
    query.Post();
    EXPECT_EQ(s_server->Sql("SELECT S014002 FROM S014 WHERE S014001 = 'lina'"), "accepted");
    s_server->Sql("DROP TRIGGER refuse ON S014; DROP FUNCTION refuse()");
}

// The row is found again by its values as read, typed columns (an integer) and NULLs included.
TEST_F(ServerQueryTest, ARowChangedByAnotherProgramIsNotWritten) {
    TConnection connection;
    TQuery query(connection);
    OpenUser(connection, query, "lina");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");
    s_server->Sql("UPDATE S014 SET S014009 = 'theirs' WHERE S014001 = 'lina'");
    EXPECT_THROW(query.Post(), EDatabaseError);
    EXPECT_EQ(s_server->Sql("SELECT S014002, S014009 FROM S014 WHERE S014001 = 'lina'"),
              "OLD|theirs");

    OpenUser(connection, query, "lina");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");
    query.Post();
    EXPECT_EQ(s_server->Sql("SELECT S014002, S014003 FROM S014 WHERE S014001 = 'lina'"), "mine|7");
}

// A row that another transaction keeps locked: the post waits up to the busy time-out, then
// fails and writes nothing; once the lock is gone the same post goes through.
TEST_F(ServerQueryTest, ARowLockedByAnotherTransactionFailsAfterTheBusyTimeout) {
    TConnection connection;
    connection.SetBusyTimeout(1000);
    TQuery query(connection);
    OpenUser(connection, query, "lina");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");

    auto holder = std::async(std::launch::async, [] {
        return s_server->Sql("BEGIN; SELECT S014001 FROM S014 WHERE S014001 = 'lina' FOR UPDATE;"
                             "SELECT pg_sleep(4); ROLLBACK;");
    });
    const std::string holding = "SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a USING (pid) "
                                "WHERE a.query LIKE '%pg_sleep(4)%' AND l.locktype = 'transactionid' "
                                "AND a.pid <> pg_backend_pid()";
    for (int i = 0; i < 100 && s_server->Sql(holding) != "1"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(s_server->Sql(holding), "1") << "the other transaction did not take the lock";

    auto started = std::chrono::steady_clock::now();
    try {
        query.Post();
        ADD_FAILURE() << "posted into a locked row";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("[57014]"), std::string::npos) << e.Message();
    }
    std::printf("the post gave up after %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    EXPECT_TRUE(query.IsEditing());
    holder.get();
    EXPECT_EQ(s_server->Sql("SELECT S014002 FROM S014 WHERE S014001 = 'lina'"), "OLD");
    query.Post();
    EXPECT_EQ(s_server->Sql("SELECT S014002 FROM S014 WHERE S014001 = 'lina'"), "mine");
}

// A port that accepts connections and never answers: opening fails after the login time-out.
TEST(SilentServerTest, OpeningGivesUpInsteadOfHanging) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::string connectionString = "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" +
                                   std::to_string(ntohs(address.sin_port)) +
                                   ";Database=postgres;UID=x;PWD=y";

    auto started = std::chrono::steady_clock::now();
    auto opened = std::async(std::launch::async, [&] {
        TConnection connection;
        connection.Open(connectionString);
    });
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(120)), std::future_status::ready)
        << "opening hangs";
    close(listener);
    EXPECT_THROW(opened.get(), EDatabaseError);
    std::printf("gave up after %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace
