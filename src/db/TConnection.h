#pragma once
#include "db/TDatabaseEngine.h"
#include "text/AnsiString.h"

#include <memory>

class TConnectionString;

// A database connection opened from an OLE DB connection string, never with a prompt.
// The provider picks the engine:
// - "Microsoft.Jet.OLEDB.4.0" and "SQLite" open the file that "Data Source" names: an SQLite
//   file with the SQLite engine, a Jet file (told by its header) through ODBC's Access driver,
//   on Windows only. A missing file is an error, never a new database.
// - "MSDASQL", and a string without a provider, open an ODBC data source with the rest of the
//   string.
// "Mode=Read" opens the database read-only.
//
// A connection is used by one thread at a time. Share gives another thread a connection to the
// same open database; the database closes with the last connection that holds it.
class TConnection {
public:
    static constexpr int DefaultBusyTimeout = 3000;

    TConnection();
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;
    ~TConnection();

    // Closes any open database first. Throws EDatabaseError and stays closed on failure.
    void Open(const AnsiString& connectionString);
    // Remembers the string for Reopen without opening anything; closes any open database.
    void SetConnectionString(const AnsiString& connectionString);
    // Opens the database again from the string last given.
    void Reopen();
    void Close();
    bool IsOpen() const { return m_engine != nullptr; }
    // Whether the database must be opened again before use: it is closed, its link broke (a
    // failure said so, or the engine knows), or it was given up.
    bool NeedsReopen() const;
    // Records that a failure broke the link to the database.
    void SetConnectionLost() { m_connectionLost = true; }

    // A connection to the same open database, with the same string and settings.
    std::unique_ptr<TConnection> Share() const;
    // Takes the database `other` holds now (the same, one it opened again, or none), and its
    // state.
    void TakeOver(TConnection& other);
    // Lets go of the database without closing it, for whoever still uses it to close; the next
    // use opens it again.
    void Abandon();

    // What Post asks before it commits; always yes unless set.
    void SetCommitGate(TCommitGate gate) { m_commitGate = std::move(gate); }
    const TCommitGate& CommitGate() const { return m_commitGate; }

    // Milliseconds a statement waits for another connection's lock before it fails; applies
    // now and to later opens.
    void SetBusyTimeout(int milliseconds);

    // The engine of the open database; throws EDatabaseError when closed.
    TDatabaseEngine& Engine();
    // Counts the opens, so that a query can tell that its database was closed in between.
    unsigned Generation() const { return m_generation; }

private:
    std::unique_ptr<TDatabaseEngine> OpenFile(const TConnectionString& parsed, bool readOnly) const;

    std::shared_ptr<TDatabaseEngine> m_engine;
    AnsiString m_connectionString;
    int m_busyTimeout = DefaultBusyTimeout;
    unsigned m_generation = 0;
    bool m_connectionLost = false;
    TCommitGate m_commitGate = [] { return true; };
};
