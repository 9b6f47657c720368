#pragma once
#include "db/TDatabaseEngine.h"

struct sqlite3;

// The embedded engine: one SQLite database file, opened for reading and writing (or only
// reading), never created. The file is checked to be a database when it is opened.
class TSqliteEngine : public TDatabaseEngine {
public:
    TSqliteEngine(const AnsiString& fileName, bool readOnly, int busyTimeout);
    TSqliteEngine(const TSqliteEngine&) = delete;
    TSqliteEngine& operator=(const TSqliteEngine&) = delete;
    ~TSqliteEngine() override;

    // The select gets the row id of its first row as an extra first column when it is a plain
    // "SELECT ..." or "SELECT ALL ..." (not DISTINCT) whose columns come from one table; any other
    // select is read as it stands and cannot be written back.
    TFetchedRow FetchFirstRow(const AnsiString& sql,
                              const std::vector<AnsiString>& parameters) override;
    // One UPDATE ... WHERE rowid = ? in its own transaction, kept only when it changed exactly
    // one row: the row id finds the row, and the changed columns must still hold what was read,
    // so that a row changed since is not written over.
    void UpdateRow(const TRowLocation& row, const std::vector<TOriginalValue>& original,
                   const std::vector<TFieldChange>& changes, const TCommitGate& gate) override;
    void SetBusyTimeout(int milliseconds) override;

private:
    void Execute(const char* sql, const AnsiString& context);

    sqlite3* m_db = nullptr;
};
