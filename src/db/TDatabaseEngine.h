#pragma once
#include "text/AnsiString.h"
#include "text/SecretText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A column of a select's result.
struct TColumnInfo {
    AnsiString Name;        // as the result names it (GBK)
    std::string BaseName;   // the table column it reads, in the engine's spelling; empty when it
                            // is not a column of the row's table (an expression, another table)
};

// Where a fetched row lives, in the engine's own spelling. An empty Table means the row cannot
// be written back. Catalog and Schema are empty where the engine has none; RowId is the
// engine's own row number where it has one.
struct TRowLocation {
    std::string Catalog;
    std::string Schema;
    std::string Table;
    std::int64_t RowId = 0;
};

// The first row of a select, copied out so that no statement stays open. Values, changes and
// original values may hold a password's stored form: they are secrets.
struct TFetchedRow {
    std::vector<TColumnInfo> Columns;
    bool Found = false;
    std::vector<std::optional<SecretText>> Values;   // one per column when Found; nullopt is NULL
    TRowLocation Location;
};

// One changed field of a row: the column in the engine's spelling and its new text (GBK).
struct TFieldChange {
    TFieldChange(std::string baseName, std::string_view value)
        : BaseName(std::move(baseName)), Value(value) {}

    std::string BaseName;
    SecretText Value;
};

// A column of the row's table as it was read (or last written): how an engine without row
// numbers finds the row again. nullopt is NULL.
struct TOriginalValue {
    TOriginalValue(std::string baseName, std::optional<std::string_view> value)
        : BaseName(std::move(baseName)) {
        if (value)
            Value.emplace(*value);
    }

    std::string BaseName;
    std::optional<SecretText> Value;
};

// Asked by an engine just before it commits a row's change; false gives the change up (the
// transaction is rolled back and the write fails). From then on the commit is under way.
using TCommitGate = std::function<bool()>;

// What a connection needs from a database engine. Texts cross this interface as GBK; the
// engine converts them to its own encoding. Every failure throws EDatabaseError.
class TDatabaseEngine {
public:
    virtual ~TDatabaseEngine() = default;

    // Runs a select, without running anything that writes, and returns its first row. Each "?"
    // of the text takes the next of `parameters`, bound as text, never spliced into the text.
    virtual TFetchedRow FetchFirstRow(const AnsiString& sql,
                                      const std::vector<AnsiString>& parameters) = 0;
    // Writes the changes into the one row at `row` in one transaction: all of them, or nothing
    // when the row is gone, a column to be changed no longer holds what was read (an engine
    // may compare more columns), or the write fails. `original` holds every fetched column of the row's table with its value as read. The
    // commit waits for `gate`.
    virtual void UpdateRow(const TRowLocation& row, const std::vector<TOriginalValue>& original,
                           const std::vector<TFieldChange>& changes, const TCommitGate& gate) = 0;
    // How long a statement waits for another connection's lock before it fails.
    virtual void SetBusyTimeout(int milliseconds) = 0;
    // Whether the engine already knows, without asking the server, that its link is gone.
    virtual bool IsConnectionDead() const { return false; }
};
