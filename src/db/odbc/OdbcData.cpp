/*
 * These functions read texts from ODBC handles through the wide-character calls as UTF-16 and
 * return them as GBK. ReadOdbcText pulls a column value with SQLGetData in pieces of a fixed
 * buffer and appends them to a secret buffer until the last piece. OdbcColumnAttribute and
 * OdbcInfo read a short text into a 256-unit buffer and cut it with Prefix. If either call fails,
 * they return empty text rather than throwing.
 */
#include "db/odbc/OdbcData.h"

#include "db/odbc/OdbcLibrary.h"
#include "text/SecretConversion.h"

#include <algorithm>

namespace {

// That is 1024 bytes per SQLGetData call; one unit goes to the terminating zero, so each piece
// that is not the last adds 511 units.
constexpr std::size_t ChunkUnits = 512;
constexpr std::size_t NameUnits = 256;

// The text a driver wrote into `text` (UTF-16), at most `bytes` bytes of it, as GBK.
AnsiString Prefix(std::u16string text, SQLLEN bytes) {
    // Some drivers leave the length untold (zero); every driver ends the text with a zero.
    std::size_t units = std::min(text.find(u'\0'), text.size() - 1);
    if (bytes > 0)
        units = std::min(units, static_cast<std::size_t>(bytes) / sizeof(char16_t));
    text.resize(units);
    return Utf16ToGbk(text);
}

}  // namespace

std::optional<SecretText> ReadOdbcText(const TOdbcHandle& statement, SQLUSMALLINT column,
                                       const AnsiString& context) {
    SecretUtf16 value;
    SecretUtf16 chunk;
    chunk.Resize(ChunkUnits);
    const SQLLEN chunkBytes = static_cast<SQLLEN>(chunk.Size() * sizeof(char16_t));
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN result = Odbc().SQLGetData(statement.Get(), column, SQL_C_WCHAR,
                                             reinterpret_cast<SQLWCHAR*>(chunk.WritableData()),
                                             chunkBytes, &indicator);
        // No more data for the column: the loop ends with the pieces appended so far.
        if (result == SQL_NO_DATA)
            break;
        statement.Check(result, context);
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        // Each piece but the last fills the buffer less its terminating zero.
        bool complete = result == SQL_SUCCESS ||
                        (indicator != SQL_NO_TOTAL && indicator < chunkBytes);
        std::size_t units = complete && indicator != SQL_NO_TOTAL
                                ? static_cast<std::size_t>(indicator) / sizeof(char16_t)
                                : chunk.Size() - 1;
        value.Append(chunk.View().substr(0, units));
        if (complete)
            break;
    }
    return Utf16ToGbk(value);
}

AnsiString OdbcColumnAttribute(const TOdbcHandle& statement, SQLUSMALLINT column,
                               SQLUSMALLINT field) {
    std::u16string text(NameUnits, u'\0');
    SQLSMALLINT bytes = 0;
    SQLRETURN result =
        Odbc().SQLColAttributeW(statement.Get(), column, field, OdbcText(text),
                                static_cast<SQLSMALLINT>(text.size() * sizeof(char16_t)), &bytes, nullptr);
    // A failed call gives empty text, so a column without the attribute reads as "".
    return SQL_SUCCEEDED(result) ? Prefix(std::move(text), bytes) : AnsiString();
}

AnsiString OdbcInfo(const TOdbcHandle& connection, SQLUSMALLINT type) {
    std::u16string text(NameUnits, u'\0');
    SQLSMALLINT bytes = 0;
    // SQLGetInfoW takes the buffer length in bytes: 256 units are 512 bytes.
    SQLRETURN result = Odbc().SQLGetInfoW(connection.Get(), type, OdbcText(text),
                                          static_cast<SQLSMALLINT>(text.size() * sizeof(char16_t)), &bytes);
    return SQL_SUCCEEDED(result) ? Prefix(std::move(text), bytes) : AnsiString();
}
