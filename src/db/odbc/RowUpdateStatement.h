#pragma once
#include "db/TDatabaseEngine.h"

#include <functional>
#include <string>
#include <vector>

// The UPDATE that writes one row the way a client cursor does it when the table has no row
// numbers: the changed columns are set, and the row is found again by its values as read, so
// that a row changed or deleted by someone else since then is not matched at all:
//   UPDATE t SET c1 = ?, ... WHERE k1 = ? AND ... AND c1 = ? AND ...
// with the primary key's columns (k) and the changed columns (c) when every key column was read
// with a value, else with every column read whose type compares exactly. A NULL original is
// matched with IS NULL.
struct TRowUpdateStatement {
    struct TParameter {
        std::string Column;        // whose type the value is bound with
        const SecretText* Value;   // into the changes or the original values given
    };
    AnsiString Sql;
    std::vector<TParameter> Parameters;   // one per "?", in order
};

// `quote` is the driver's identifier quote ("" when it has none). Throws EDatabaseError when no
// column can find the row again.
TRowUpdateStatement RowUpdateStatement(
    const AnsiString& quotedTable, const AnsiString& quote, const std::vector<std::string>& keyColumns,
    const std::function<bool(const std::string& column)>& comparesExactly,
    const std::vector<TOriginalValue>& original, const std::vector<TFieldChange>& changes);

// `name` in the driver's identifier quotes, a quote inside it doubled.
AnsiString QuoteIdentifier(const std::string& name, const AnsiString& quote);
