// The engine conformance suite's backends without a server: a SQLite file through the SQLite
// engine, and the same kind of file through the SQLite ODBC driver.
#include "db/EngineBackend.h"
#include "db/OdbcDriverPath.h"
#include "db/TestDatabase.h"

#include <thread>

namespace {

class SqliteBackend : public EngineBackend {
public:
    explicit SqliteBackend(bool throughOdbc) : m_throughOdbc(throughOdbc) {}

    void Reset() override { m_db.Exec(AccountTableSql()); }

    std::string ConnectionString(bool readOnly) const override {
        // The driver takes no statement time-out; its lock wait is its own Timeout key, set to
        // the suite's busy time-out.
        std::string text = m_throughOdbc ? "Provider=MSDASQL;Driver=SQLite3;Timeout=1000;Database=" +
                                               OdbcDriverPath(m_db)
                                         : m_db.ConnectionString();
        return readOnly ? text + ";Mode=Read" : text;
    }

    void Exec(const std::string& sql) override { m_db.Exec(sql); }

    std::string Scalar(const std::string& sql) override { return m_db.Scalar(sql).value_or("~"); }

    std::string AccountRows() override {
        return Scalar("SELECT group_concat(r, '|') FROM (SELECT S014001 || ' ' || "
                      "ifnull(S014002, '~') || ' ' || S014003 || ' ' || ifnull(S014008, '~') || "
                      "' ' || ifnull(S014009, '~') AS r FROM S014 ORDER BY S014001, S014003)");
    }

    // A file has one writer at a time: the whole database is what is locked.
    std::future<void> HoldRowLock(const std::string&, std::chrono::milliseconds duration) override {
        auto held = std::make_shared<std::promise<void>>();
        std::future<void> locked = held->get_future();
        std::future<void> released = std::async(std::launch::async, [this, held, duration] {
            sqlite3* other = m_db.Open();
            sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            held->set_value();
            std::this_thread::sleep_for(duration);
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        });
        locked.wait();
        return released;
    }

    void RefusePassword(const std::string& password) override {
        m_db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON S014 WHEN NEW.S014002 = '" + password +
                  "' BEGIN SELECT RAISE(ABORT, 'refused by a trigger'); END");
    }

    bool RowIsFree(const std::string&) override {
        sqlite3* other = m_db.Open();
        const bool free = sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(other);
        return free;
    }

    bool BreakConnections() override { return false; }

private:
    TestDatabase m_db;
    bool m_throughOdbc;
};

}  // namespace

std::vector<EngineBackendFactory> ConformanceBackends() {
    return {
        {"Sqlite", [] { return std::make_unique<SqliteBackend>(false); }},
        {"SqliteThroughOdbc", [] { return std::make_unique<SqliteBackend>(true); }},
    };
}
