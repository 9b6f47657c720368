#pragma once
#include "text/AnsiString.h"

#include <memory>

class TConnectionString;
class TDatabaseEngine;

// A database connection opened from an OLE DB connection string, never with a prompt.
// The provider picks the engine:
// - "Microsoft.Jet.OLEDB.4.0" and "SQLite" open the file that "Data Source" names: an SQLite
//   file with the SQLite engine, a Jet file (told by its header) through ODBC's Access driver,
//   on Windows only. A missing file is an error, never a new database.
// - "MSDASQL", and a string without a provider, open an ODBC data source with the rest of the
//   string.
// "Mode=Read" opens the database read-only.
class TConnection {
public:
    static constexpr int DefaultBusyTimeout = 3000;

    TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;
    ~TConnection();

    // Closes any open database first. Throws EDatabaseError and stays closed on failure.
    void Open(const AnsiString& connectionString);
    void Close();
    bool IsOpen() const { return m_engine != nullptr; }

    // Milliseconds a statement waits for another connection's lock before it fails; applies
    // now and to later opens.
    void SetBusyTimeout(int milliseconds);

    // The engine of the open database; throws EDatabaseError when closed.
    TDatabaseEngine& Engine();
    // Counts the opens, so that a query can tell that its database was closed in between.
    unsigned Generation() const { return m_generation; }

private:
    std::unique_ptr<TDatabaseEngine> OpenFile(const TConnectionString& parsed, bool readOnly) const;

    std::unique_ptr<TDatabaseEngine> m_engine;
    int m_busyTimeout = DefaultBusyTimeout;
    unsigned m_generation = 0;
};
