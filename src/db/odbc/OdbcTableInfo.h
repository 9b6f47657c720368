#pragma once
#include "db/TDatabaseEngine.h"
#include "db/odbc/TOdbcHandle.h"

#include <map>
#include <string>
#include <vector>

// What a parameter for a column is bound as.
struct TOdbcColumnType {
    SQLSMALLINT SqlType = SQL_WVARCHAR;
    SQLULEN Size = 0;
    SQLSMALLINT DecimalDigits = 0;
};

// A table's key and column types, as the driver's catalog tells them now, through the catalog
// functions that every driver of API conformance level 1 has.
struct TOdbcTableInfo {
    std::vector<std::string> KeyColumns;   // the columns that identify a row; empty when the
                                           // table has none or the driver does not tell them
    std::map<std::string, TOdbcColumnType> Columns;

    // The column's type; a text type when the catalog does not list the column.
    TOdbcColumnType TypeOf(const std::string& column) const;
    // Whether a text read from the column compares equal to what is stored: not for binary
    // and approximate numeric types.
    bool ComparesExactly(const std::string& column) const;
};

TOdbcTableInfo ReadOdbcTableInfo(const TOdbcHandle& connection, const TRowLocation& table,
                                 const AnsiString& context);
