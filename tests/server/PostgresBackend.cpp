// The engine conformance suite's backend with a server: PostgreSQL through its ODBC driver, on
// a throw-away cluster of this test program's own.
#include "db/EngineBackend.h"
#include "db/TestDatabase.h"
#include "server/PostgresServer.h"

#include <thread>

namespace {

// Started on first use, stopped and removed when the program ends.
PostgresServer& Server() {
    // Being a function-local static, the server is built on the first call and destroyed at
    // program exit, whose destructor stops it and removes its folder.
    static PostgresServer server;
    return server;
}

// Every backend instance talks to the same shared cluster, so Reset drops S014 and recreates it
// with AccountTableSql's statements.
class PostgresBackend : public EngineBackend {
public:
    void Reset() override {
        Server().Sql(std::string("DROP TABLE IF EXISTS S014;") + AccountTableSql());
    }

    std::string ConnectionString(bool readOnly) const override {
        // A read-only connection is the same string with ;Mode=Read appended.
        return Server().ConnectionString() + (readOnly ? ";Mode=Read" : "");
    }

    void Exec(const std::string& sql) override { Server().Sql(sql); }

    std::string Scalar(const std::string& sql) override {
        // The value is cast to text and a NULL becomes '~'. An empty output, from no row or an
        // empty string, also gives '~'.
        std::string value = Server().Sql("SELECT coalesce((" + sql + ")::text, '~')");
        return value.empty() ? "~" : value;
    }

    std::string AccountRows() override {
        // One line per account with space-separated fields and NULLs as '~'. Lines are joined by
        // '|' in S014001, S014003 order.
        return Scalar("SELECT string_agg(S014001 || ' ' || coalesce(S014002, '~') || ' ' || "
                      "S014003 || ' ' || coalesce(S014008, '~') || ' ' || coalesce(S014009, '~'), "
                      "'|' ORDER BY S014001, S014003) FROM S014");
    }

    std::future<void> HoldRowLock(const std::string& user, std::chrono::milliseconds duration) override {
        // Milliseconds become decimal seconds, e.g. 1500 becomes "1.500000", which also marks the
        // session for the search below.
        const std::string seconds = std::to_string(duration.count() / 1000.0);
        std::future<void> released = std::async(std::launch::async, [user, seconds] {
            Server().Sql("BEGIN; SELECT S014001 FROM S014 WHERE S014001 = '" + user +
                         "' FOR UPDATE; SELECT pg_sleep(" + seconds + "); ROLLBACK;");
        });
        // The sleeping session is found by its query text, excluding the session running this
        // query, whose own text matches too. The loop polls up to 200 times 20 ms, about 4
        // seconds, then returns whether or not the lock is held.
        const std::string holding =
            "SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a USING (pid) WHERE a.query "
            "LIKE '%pg_sleep(" + seconds + ")%' AND l.locktype = 'transactionid' AND "
            "a.pid <> pg_backend_pid()";
        for (int i = 0; i < 200 && Server().Sql(holding) != "1"; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return released;
    }

    void RefusePassword(const std::string& password) override {
        Server().Sql("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ BEGIN "
                     "IF NEW.s014002 = '" + password + "' THEN RAISE EXCEPTION 'refused by a "
                     "trigger'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
                     "CREATE TRIGGER refuse BEFORE UPDATE ON S014 FOR EACH ROW EXECUTE FUNCTION refuse();");
    }

    bool RowIsFree(const std::string& user) override {
        try {
            // NOWAIT fails at once on a locked row, psql then exits nonzero and Sql throws
            // runtime_error, giving false. A lock that was taken ends when psql exits.
            Server().Sql("SELECT S014001 FROM S014 WHERE S014001 = '" + user + "' FOR UPDATE NOWAIT");
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    bool BreakConnections() override {
        // Every other client session is terminated, but not the one running this statement.
        Server().Sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                     "backend_type = 'client backend' AND pid <> pg_backend_pid()");
        return true;
    }
};

}  // namespace

std::vector<EngineBackendFactory> ConformanceBackends() {
    return {{"Postgres", [] { return std::make_unique<PostgresBackend>(); }}};
}
