#pragma once
// A database that the engine conformance suite runs against, with a connection of the test's
// own beside the database layer's, so that the suite sees what was written without going
// through the layer under test.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class EngineBackend {
public:
    virtual ~EngineBackend() = default;

    // The account table of AccountTableSql(), as the backend spells it, and nothing else.
    virtual void Reset() = 0;
    // An OLE DB connection string to the database; read-only with `readOnly`.
    virtual std::string ConnectionString(bool readOnly = false) const = 0;
    // Runs statements (UTF-8) on the test's own connection.
    virtual void Exec(const std::string& sql) = 0;
    // The first column of the first row of `sql` as UTF-8 text; "~" for NULL or no row.
    virtual std::string Scalar(const std::string& sql) = 0;
    // Locks the row of `user` in a transaction of another connection; returns once the lock is
    // held, and lets go after `duration`. The future is ready once it has let go.
    virtual std::future<void> HoldRowLock(const std::string& user,
                                          std::chrono::milliseconds duration) = 0;
    // Makes every update that sets S014002 to `password` fail inside the database (a trigger).
    virtual void RefusePassword(const std::string& password) = 0;
    // Whether another connection can take the write lock on the row of `user` at once.
    virtual bool RowIsFree(const std::string& user) = 0;
    // Every row of the account table as "code password question answer" (NULL as "~"), rows
    // ordered by code and S014003 and joined by "|".
    virtual std::string AccountRows() = 0;
    // Breaks the database layer's open connections as a server restart would; false when the
    // backend has no link that can break (a local file).
    virtual bool BreakConnections() = 0;
};

struct EngineBackendFactory {
    std::string Name;
    std::function<std::unique_ptr<EngineBackend>()> Make;
};

inline void PrintTo(const EngineBackendFactory& factory, std::ostream* out) {
    *out << factory.Name;
}

// The backends this test program runs the suite against; each program defines it.
std::vector<EngineBackendFactory> ConformanceBackends();
