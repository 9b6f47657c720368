/*
 * Reads from the driver's catalog what writing one row of a table needs: the columns that identify
 * a row, and each column's SQL type, size and decimal digits. ReadOdbcTableInfo first asks
 * SQLSpecialColumns for the best row identifier and falls back to the first unique index listed by
 * SQLStatistics. It then lists the columns with SQLColumns, whose schema and table arguments are
 * escaped first because that function treats them as patterns. Each catalog query runs on its own
 * statement handle on the given connection, and fields of the fetched row are read by column
 * number. A key query that fails yields an empty key, while a failure of the column listing throws
 * through Check.
 */
#include "db/odbc/OdbcTableInfo.h"

#include "db/odbc/OdbcData.h"
#include "db/odbc/OdbcLibrary.h"

#include <optional>

namespace {

// Result columns of SQLSpecialColumns, SQLStatistics and SQLColumns.
constexpr SQLUSMALLINT SpecialColumnNameColumn = 2;
constexpr SQLUSMALLINT PseudoColumnColumn = 8;
constexpr SQLUSMALLINT IndexNameColumn = 6;
constexpr SQLUSMALLINT IndexTypeColumn = 7;
constexpr SQLUSMALLINT OrdinalPositionColumn = 8;
constexpr SQLUSMALLINT IndexColumnNameColumn = 9;
constexpr SQLUSMALLINT ColumnNameColumn = 4;
constexpr SQLUSMALLINT DataTypeColumn = 5;
constexpr SQLUSMALLINT ColumnSizeColumn = 7;
constexpr SQLUSMALLINT DecimalDigitsColumn = 9;

// A catalog function argument: nullptr (any) for an empty name.
struct TArgument {
    explicit TArgument(const std::string& name) : Text(GbkToUtf16(name)), Given(!name.empty()) {}
    // The text is held inside the object, so the pointer stays valid only while this TArgument
    // lives; each one is declared before the catalog call that uses it.
    SQLWCHAR* Pointer() { return Given ? OdbcText(Text) : nullptr; }
    SQLSMALLINT Length() const { return Given ? SQL_NTS : 0; }

    std::u16string Text;
    bool Given;
};

// SQLColumns takes schema and table names as patterns, in which "_" and "%" are wild cards.
std::string EscapePattern(const std::string& name, const AnsiString& escape) {
    if (escape.empty())
        return name;
    std::string escaped;
    for (char c : name) {
        if (c == '_' || c == '%' || escape.find(c) != AnsiString::npos)
            escaped += escape;
        escaped += c;
    }
    return escaped;
}

// Reads the field as a 32-bit signed integer; the buffer length argument is 0 because the C type
// is fixed-size. A driver error throws with `context`, and a NULL field gives nullopt.
std::optional<SQLINTEGER> ReadInteger(const TOdbcHandle& statement, SQLUSMALLINT column,
                                      const AnsiString& context) {
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    statement.Check(Odbc().SQLGetData(statement.Get(), column, SQL_C_SLONG, &value, 0, &indicator),
                    context);
    if (indicator == SQL_NULL_DATA)
        return std::nullopt;
    return value;
}

// The columns that best identify a row, as SQLSpecialColumns tells them; empty when the driver
// does not, or names only a pseudo column (a row number), which no select reads.
std::vector<std::string> ReadBestRowIdColumns(const TOdbcHandle& connection,
                                              const TRowLocation& table, const AnsiString& context) {
    TOdbcHandle statement(SQL_HANDLE_STMT, connection.Get(), context);
    TArgument catalog(table.Catalog), schema(table.Schema), name(table.Table);
    // SQL_SCOPE_TRANSACTION asks for an identifier that stays valid for the whole transaction, and
    // SQL_NO_NULLS leaves out columns that can be NULL. A failed call returns an empty key, so the
    // caller falls back to the unique index instead of throwing.
    if (!SQL_SUCCEEDED(Odbc().SQLSpecialColumnsW(statement.Get(), SQL_BEST_ROWID, catalog.Pointer(),
                                                 catalog.Length(), schema.Pointer(), schema.Length(),
                                                 name.Pointer(), name.Length(), SQL_SCOPE_TRANSACTION,
                                                 SQL_NO_NULLS)))
        return {};
    std::vector<std::string> columns;
    SQLRETURN result;
    while (SQL_SUCCEEDED(result = Odbc().SQLFetch(statement.Get()))) {
        auto column = ReadOdbcText(statement, SpecialColumnNameColumn, context);
        auto pseudo = ReadInteger(statement, PseudoColumnColumn, context);
        // One NULL name or pseudo column drops the whole answer, not just that column, so the key
        // is never a part of what the driver named.
        if (!column || (pseudo && *pseudo == SQL_PC_PSEUDO))
            return {};
        columns.emplace_back(column->View());
    }
    // A fetch that stopped with an error instead of SQL_NO_DATA also gives an empty key.
    return result == SQL_NO_DATA ? columns : std::vector<std::string>();
}

// The columns of the table's first unique index, as SQLStatistics lists them, in index order;
// empty when the driver tells none.
std::vector<std::string> ReadUniqueIndexColumns(const TOdbcHandle& connection,
                                                const TRowLocation& table,
                                                const AnsiString& context) {
    TOdbcHandle statement(SQL_HANDLE_STMT, connection.Get(), context);
    TArgument catalog(table.Catalog), schema(table.Schema), name(table.Table);
    if (!SQL_SUCCEEDED(Odbc().SQLStatisticsW(statement.Get(), catalog.Pointer(), catalog.Length(),
                                             schema.Pointer(), schema.Length(), name.Pointer(),
                                             name.Length(), SQL_INDEX_UNIQUE, SQL_QUICK)))
        return {};
    std::optional<std::string> index;
    std::map<SQLINTEGER, std::string> byPosition;
    SQLRETURN result;
    while (SQL_SUCCEEDED(result = Odbc().SQLFetch(statement.Get()))) {
        auto type = ReadInteger(statement, IndexTypeColumn, context);
        auto indexName = ReadOdbcText(statement, IndexNameColumn, context);
        // Rows of type SQL_TABLE_STAT describe the table itself, not an index column, so they are
        // skipped, as are rows without a type or an index name.
        if (!type || *type == SQL_TABLE_STAT || !indexName)
            continue;
        std::string thisIndex(indexName->View());
        // Only the first index seen is kept. The first row of another index ends the loop, and
        // setting the result to SQL_NO_DATA makes the check below treat the read as complete. This
        // relies on the rows of one index coming together.
        if (index && *index != thisIndex) {
            result = SQL_NO_DATA;
            break;
        }
        index = thisIndex;
        auto position = ReadInteger(statement, OrdinalPositionColumn, context);
        auto column = ReadOdbcText(statement, IndexColumnNameColumn, context);
        if (!position || !column)   // an index on an expression identifies no columns
            return {};
        // Keying by ordinal position puts the columns in index order even when rows arrive out of
        // order. For example, positions 2 then 1 give the columns of 1 and then 2.
        byPosition[*position] = std::string(column->View());
    }
    if (result != SQL_NO_DATA)
        return {};
    std::vector<std::string> columns;
    for (auto& [position, column] : byPosition)
        columns.push_back(std::move(column));
    return columns;
}

}  // namespace

// Names are compared exactly, so a name that differs from the catalog only in case gets the
// default type: SQL_WVARCHAR with size 0.
TOdbcColumnType TOdbcTableInfo::TypeOf(const std::string& column) const {
    auto found = Columns.find(column);
    return found == Columns.end() ? TOdbcColumnType() : found->second;
}

// Only binary and approximate numeric types return false. Any other type returns true, and so does
// an unlisted column, which reads as text.
bool TOdbcTableInfo::ComparesExactly(const std::string& column) const {
    switch (TypeOf(column).SqlType) {
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        return false;
    default:
        return true;
    }
}

TOdbcTableInfo ReadOdbcTableInfo(const TOdbcHandle& connection, const TRowLocation& table,
                                 const AnsiString& context) {
    TOdbcTableInfo info;
    // The best row identifier comes first; the unique index is read only when that gives no
    // columns.
    info.KeyColumns = ReadBestRowIdColumns(connection, table, context);
    if (info.KeyColumns.empty())
        info.KeyColumns = ReadUniqueIndexColumns(connection, table, context);

    // The escape comes from SQLGetInfo and is empty when the driver tells none. The catalog
    // argument is passed as it is, without escaping.
    const AnsiString escape = OdbcInfo(connection, SQL_SEARCH_PATTERN_ESCAPE);
    TOdbcHandle statement(SQL_HANDLE_STMT, connection.Get(), context);
    TArgument catalog(table.Catalog), schema(EscapePattern(table.Schema, escape)),
        name(EscapePattern(table.Table, escape));
    statement.Check(Odbc().SQLColumnsW(statement.Get(), catalog.Pointer(), catalog.Length(),
                                       schema.Pointer(), schema.Length(), name.Pointer(), name.Length(),
                                       nullptr, 0),
                    context);
    SQLRETURN result;
    // The loop ends only at SQL_NO_DATA; any other failed fetch is thrown by Check.
    while ((result = Odbc().SQLFetch(statement.Get())) != SQL_NO_DATA) {
        statement.Check(result, context);
        auto column = ReadOdbcText(statement, ColumnNameColumn, context);
        auto type = ReadInteger(statement, DataTypeColumn, context);
        auto size = ReadInteger(statement, ColumnSizeColumn, context);
        auto digits = ReadInteger(statement, DecimalDigitsColumn, context);
        if (!column || !type)
            continue;
        // A NULL or negative size becomes 0, and NULL digits become 0. If the pattern matches more
        // than one table, a later row overwrites an earlier column of the same name. For example,
        // without an escape "my_tab" also matches "myXtab".
        info.Columns[std::string(column->View())] = {static_cast<SQLSMALLINT>(*type),
                                 static_cast<SQLULEN>(size && *size > 0 ? *size : 0),
                                 static_cast<SQLSMALLINT>(digits.value_or(0))};
    }
    return info;
}
