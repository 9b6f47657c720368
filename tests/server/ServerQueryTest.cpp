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

// One server serves the whole suite: it is created before the first test and destroyed after the
// last. SetUp gives every test a fresh S014.
class ServerQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<PostgresServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        // lina's row holds an integer in S014003 and NULL hints, the values the re-finding test
        // relies on.
        s_server->Sql("DROP TABLE IF EXISTS S014;"
                      "CREATE TABLE S014 (S014001 varchar(60), S014002 varchar(200), "
                      "S014003 integer, S014008 varchar(100), S014009 text);"
                      "INSERT INTO S014 VALUES ('lina', 'OLD', 7, NULL, NULL);"
                      "INSERT INTO S014 VALUES ('wang', 'OLD-wang', 8, 'q', 'a');");
    }

    // Opens the connection only when it is closed, so a second call reuses it. The query then
    // selects the rows whose S014001 equals `user`.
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
    // Runs the race twice, on the table without a key and then with S014001 as primary key. SetUp
    // is called again so each round starts from the two fresh rows.
    for (const char* key : {"", "ALTER TABLE S014 ADD PRIMARY KEY (S014001)"}) {
        SetUp();
        if (*key)
            s_server->Sql(key);
        TConnection connections[2];
        std::unique_ptr<TQuery> queries[2];
        // Each host has its own connection, so the posts run in separate sessions. Each writes
        // values marked with its index, so the stored row names the winner; host 1 leaves
        // NEW-1|q1|a1.
        for (int i = 0; i < 2; ++i) {
            queries[i] = std::make_unique<TQuery>(connections[i]);
            OpenUser(connections[i], *queries[i], "lina");
            queries[i]->Edit();
            queries[i]->FieldByName("S014002").SetAsString("NEW-" + std::to_string(i));
            queries[i]->FieldByName("S014008").SetAsString(i == 0 ? "q0" : "q1");
            queries[i]->FieldByName("S014009").SetAsString(i == 0 ? "a0" : "a1");
        }
        // Both threads wait here, so neither Post starts before the other is ready.
        std::barrier start(2);
        // Written from both threads. winner stays -1 when no post succeeds.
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
        // Still two rows: the losing post neither inserted nor removed one.
        EXPECT_EQ(s_server->Sql("SELECT count(*) FROM S014"), "2");
    }
}

// The row is found again by its values as read, typed columns (an integer) and NULLs included.
TEST_F(ServerQueryTest, ARowChangedByAnotherProgramIsNotWritten) {
    TConnection connection;
    TQuery query(connection);
    OpenUser(connection, query, "lina");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");
    // Another session changes a column this query did not edit, after the query read the row. Post
    // must still fail and leave both values as the other session wrote them.
    s_server->Sql("UPDATE S014 SET S014009 = 'theirs' WHERE S014001 = 'lina'");
    EXPECT_THROW(query.Post(), EDatabaseError);
    EXPECT_EQ(s_server->Sql("SELECT S014002, S014009 FROM S014 WHERE S014001 = 'lina'"),
              "OLD|theirs");

    // Reading again over the open connection picks up 'theirs', so this post finds the row and
    // writes, and S014003 keeps 7.
    OpenUser(connection, query, "lina");
    query.Edit();
    query.FieldByName("S014002").SetAsString("mine");
    query.Post();
    EXPECT_EQ(s_server->Sql("SELECT S014002, S014003 FROM S014 WHERE S014001 = 'lina'"), "mine|7");
}

// A port that accepts connections and never answers: opening fails after the login time-out.
TEST(SilentServerTest, OpeningGivesUpInsteadOfHanging) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets bind choose a free loopback port, which getsockname reads back into address.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The test never accepts, so the kernel queues the client's connection and its login gets no
    // reply.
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
    // A two-minute bound makes a hanging open fail here instead of stalling the suite.
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(120)), std::future_status::ready)
        << "opening hangs";
    close(listener);
    // get rethrows on this thread what Open threw, which must be an EDatabaseError.
    EXPECT_THROW(opened.get(), EDatabaseError);
    std::printf("gave up after %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

}  // namespace
