/*
 * Builds the parameterized UPDATE text for one row, together with the values to bind in the order
 * of its "?" marks. FindOriginal looks up an original value by base column name and returns the
 * first match. KeyWasRead chooses between finding the row by its key columns plus its changed
 * columns, or by every column whose type compares exactly. The parameters point into the given
 * `changes` and `original` vectors, so those must outlive the result and must not be resized while
 * it is used.
 */
#include "db/odbc/RowUpdateStatement.h"

#include "db/EDatabaseError.h"
#include "text/AnsiString.h"

#include <algorithm>

namespace {

const TOriginalValue* FindOriginal(const std::vector<TOriginalValue>& original,
                                   const std::string& column) {
    auto found = std::find_if(original.begin(), original.end(),
                              [&](const TOriginalValue& value) { return value.BaseName == column; });
    return found == original.end() ? nullptr : &*found;
}

bool KeyWasRead(const std::vector<std::string>& keyColumns,
                const std::vector<TOriginalValue>& original) {
    // With no key columns the row is always found by every exactly comparing column.
    if (keyColumns.empty())
        return false;
    return std::all_of(keyColumns.begin(), keyColumns.end(), [&](const std::string& column) {
        const TOriginalValue* value = FindOriginal(original, column);
        // A key column that was read as NULL counts as not read, because a key match must bind a
        // value.
        return value && value->Value;
    });
}

}  // namespace

AnsiString QuoteIdentifier(const std::string& name, const AnsiString& quote) {
    // A one-character quote goes through QuotedText, which doubles that quote inside the name. A
    // longer quote is placed on both sides without doubling. An empty quote leaves the name bare.
    return quote.size() == 1 ? QuotedText(name, quote[0]) : quote + name + quote;
}

TRowUpdateStatement RowUpdateStatement(
    const AnsiString& quotedTable, const AnsiString& quote, const std::vector<std::string>& keyColumns,
    const std::function<bool(const std::string& column)>& comparesExactly,
    const std::vector<TOriginalValue>& original, const std::vector<TFieldChange>& changes) {
    TRowUpdateStatement statement;
    statement.Sql = "UPDATE " + quotedTable + " SET ";
    for (std::size_t i = 0; i < changes.size(); ++i) {
        statement.Sql += (i == 0 ? "" : ", ") + QuoteIdentifier(changes[i].BaseName, quote) + " = ?";
        statement.Parameters.push_back({changes[i].BaseName, &changes[i].Value});
    }

    std::vector<const TOriginalValue*> match;
    if (KeyWasRead(keyColumns, original)) {
        for (const std::string& column : keyColumns)
            match.push_back(FindOriginal(original, column));
        // Changed columns are added after the key so that a row changed since it was read is not
        // matched. Pointer comparison skips a changed column that is already part of the key, and
        // columns that do not compare exactly are left out.
        for (const TFieldChange& change : changes) {
            const TOriginalValue* value = FindOriginal(original, change.BaseName);
            if (value && std::find(match.begin(), match.end(), value) == match.end() &&
                comparesExactly(change.BaseName))
                match.push_back(value);
        }
    } else {
        for (const TOriginalValue& value : original) {
            if (comparesExactly(value.BaseName))
                match.push_back(&value);
        }
    }
    // This happens, for example, when no key was read and every column read is floating point or
    // binary.
    if (match.empty())
        throw EDatabaseError(GBK("无法更新记录：没有能够重新找到该记录的列"));

    for (std::size_t i = 0; i < match.size(); ++i) {
        statement.Sql += (i == 0 ? " WHERE " : " AND ") + QuoteIdentifier(match[i]->BaseName, quote);
        // A NULL original becomes IS NULL and binds nothing, so Parameters holds exactly one entry
        // per "?".
        if (match[i]->Value) {
            statement.Sql += " = ?";
            statement.Parameters.push_back({match[i]->BaseName, &*match[i]->Value});
        } else {
            statement.Sql += " IS NULL";
        }
    }
    return statement;
}
