#pragma once
#include "db/odbc/TOdbcHandle.h"

#include <optional>

// The value of `column` (1-based) in the fetched row of `statement` as GBK text, read as UTF-16
// in pieces of any length; nullopt for NULL. A value may be a password's stored form: it is read
// into secrets only.
std::optional<SecretText> ReadOdbcText(const TOdbcHandle& statement, SQLUSMALLINT column,
                                       const AnsiString& context);

// A string attribute of a result column (SQL_DESC_NAME, SQL_DESC_BASE_TABLE_NAME ...) as GBK;
// empty when the driver does not tell it.
AnsiString OdbcColumnAttribute(const TOdbcHandle& statement, SQLUSMALLINT column,
                               SQLUSMALLINT field);

// A string the driver tells through SQLGetInfo; empty when it does not.
AnsiString OdbcInfo(const TOdbcHandle& connection, SQLUSMALLINT type);
