#include "db/odbc/OdbcTableInfo.h"

#include "db/odbc/OdbcData.h"

#include <optional>

namespace {

// Result columns of SQLPrimaryKeys and SQLColumns.
constexpr SQLUSMALLINT ColumnNameColumn = 4;
constexpr SQLUSMALLINT KeySequenceColumn = 5;
constexpr SQLUSMALLINT DataTypeColumn = 5;
constexpr SQLUSMALLINT ColumnSizeColumn = 7;
constexpr SQLUSMALLINT DecimalDigitsColumn = 9;

// A catalog function argument: nullptr (any) for an empty name.
struct TArgument {
    explicit TArgument(const std::string& name) : Text(GbkToUtf16(name)), Given(!name.empty()) {}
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

std::optional<SQLINTEGER> ReadInteger(const TOdbcHandle& statement, SQLUSMALLINT column,
                                      const AnsiString& context) {
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    statement.Check(SQLGetData(statement.Get(), column, SQL_C_SLONG, &value, 0, &indicator),
                    context);
    if (indicator == SQL_NULL_DATA)
        return std::nullopt;
    return value;
}

// The primary key's columns in key order; empty when the driver cannot tell them.
std::vector<std::string> ReadKeyColumns(const TOdbcHandle& connection, const TRowLocation& table,
                                        const AnsiString& context) {
    TOdbcHandle statement(SQL_HANDLE_STMT, connection.Get(), context);
    TArgument catalog(table.Catalog), schema(table.Schema), name(table.Table);
    SQLRETURN result =
        SQLPrimaryKeysW(statement.Get(), catalog.Pointer(), catalog.Length(), schema.Pointer(),
                        schema.Length(), name.Pointer(), name.Length());
    if (!SQL_SUCCEEDED(result))
        return {};
    std::map<SQLINTEGER, std::string> bySequence;
    while ((result = SQLFetch(statement.Get())) != SQL_NO_DATA) {
        statement.Check(result, context);
        auto column = ReadOdbcText(statement, ColumnNameColumn, context);
        auto sequence = ReadInteger(statement, KeySequenceColumn, context);
        if (column && sequence)
            bySequence[*sequence] = std::string(column->View());
    }
    std::vector<std::string> columns;
    for (auto& [sequence, column] : bySequence)
        columns.push_back(std::move(column));
    return columns;
}

}  // namespace

TOdbcColumnType TOdbcTableInfo::TypeOf(const std::string& column) const {
    auto found = Columns.find(column);
    return found == Columns.end() ? TOdbcColumnType() : found->second;
}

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
    info.KeyColumns = ReadKeyColumns(connection, table, context);

    const AnsiString escape = OdbcInfo(connection, SQL_SEARCH_PATTERN_ESCAPE);
    TOdbcHandle statement(SQL_HANDLE_STMT, connection.Get(), context);
    TArgument catalog(table.Catalog), schema(EscapePattern(table.Schema, escape)),
        name(EscapePattern(table.Table, escape));
    statement.Check(SQLColumnsW(statement.Get(), catalog.Pointer(), catalog.Length(),
                                schema.Pointer(), schema.Length(), name.Pointer(), name.Length(),
                                nullptr, 0),
                    context);
    SQLRETURN result;
    while ((result = SQLFetch(statement.Get())) != SQL_NO_DATA) {
        statement.Check(result, context);
        auto column = ReadOdbcText(statement, ColumnNameColumn, context);
        auto type = ReadInteger(statement, DataTypeColumn, context);
        auto size = ReadInteger(statement, ColumnSizeColumn, context);
        auto digits = ReadInteger(statement, DecimalDigitsColumn, context);
        if (!column || !type)
            continue;
        info.Columns[std::string(column->View())] = {static_cast<SQLSMALLINT>(*type),
                                 static_cast<SQLULEN>(size && *size > 0 ? *size : 0),
                                 static_cast<SQLSMALLINT>(digits.value_or(0))};
    }
    return info;
}
