#pragma once
#include "db/TDatabaseEngine.h"
#include "db/odbc/TOdbcHandle.h"

// A database reached through an ODBC driver (unixODBC on Linux, the system's ODBC on Windows),
// through the UTF-16 functions of the API: texts are converted between GBK and UTF-16 here.
// Connecting never prompts, and gives up after LoginTimeoutSeconds; a statement gives up after
// the busy time-out, rounded up to whole seconds, where the driver supports query time-outs.
class TOdbcEngine : public TDatabaseEngine {
public:
    static constexpr SQLULEN LoginTimeoutSeconds = 5;

    // `connectionString` is an ODBC connection string (GBK).
    TOdbcEngine(const AnsiString& connectionString, bool readOnly, int busyTimeout);

    // Runs the select in a transaction that is rolled back, so that nothing it might write is
    // kept; a driver without transactions runs only a plain select of one table. The row can be
    // written back when its columns come from one table, as the driver describes them, or as the
    // text says when the driver describes none.
    TFetchedRow FetchFirstRow(const AnsiString& sql,
                              const std::vector<AnsiString>& parameters) override;
    // One UPDATE that finds the row by its original values, in a transaction that is committed
    // only when it changed exactly one row. Refused on a read-only connection, since drivers
    // may take the read-only access mode as a hint only, and by a driver without transactions,
    // which could not take back a write that changed the wrong number of rows.
    void UpdateRow(const TRowLocation& row, const std::vector<TOriginalValue>& original,
                   const std::vector<TFieldChange>& changes, const TCommitGate& gate) override;
    void SetBusyTimeout(int milliseconds) override;
    // What the driver tells of its connection (SQL_ATTR_CONNECTION_DEAD), from what it saw last.
    bool IsConnectionDead() const override;

private:
    void SetQueryTimeout(const TOdbcHandle& statement) const;
    AnsiString QuotedTable(const TRowLocation& row) const;

    TOdbcHandle m_environment;
    TOdbcHandle m_connection;
    bool m_readOnly;
    bool m_transactions = false;
    AnsiString m_identifierQuote;
    SQLULEN m_queryTimeoutSeconds = 0;
};
