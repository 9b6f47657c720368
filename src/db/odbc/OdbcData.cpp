#include "db/odbc/OdbcData.h"

#include "db/TWipedTexts.h"

#include <algorithm>

namespace {

constexpr std::size_t ChunkUnits = 512;
constexpr std::size_t NameUnits = 256;

// The first `bytes` bytes of `text` (UTF-16) as GBK, never past its end.
AnsiString Prefix(std::u16string text, SQLLEN bytes) {
    std::size_t units = bytes > 0 ? static_cast<std::size_t>(bytes) / sizeof(char16_t) : 0;
    text.resize(std::min(units, text.size() - 1));
    return Utf16ToGbk(text);
}

}  // namespace

std::optional<AnsiString> ReadOdbcText(const TOdbcHandle& statement, SQLUSMALLINT column,
                                       const AnsiString& context) {
    TWipedTexts<std::u16string> buffers;
    std::u16string& value = buffers.Add({});
    std::u16string& chunk = buffers.Add(std::u16string(ChunkUnits, u'\0'));
    const SQLLEN chunkBytes = static_cast<SQLLEN>(chunk.size() * sizeof(char16_t));
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN result = SQLGetData(statement.Get(), column, SQL_C_WCHAR, OdbcText(chunk),
                                      chunkBytes, &indicator);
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
                                : chunk.size() - 1;
        value.append(chunk, 0, units);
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
        SQLColAttributeW(statement.Get(), column, field, OdbcText(text),
                         static_cast<SQLSMALLINT>(text.size() * sizeof(char16_t)), &bytes, nullptr);
    return SQL_SUCCEEDED(result) ? Prefix(std::move(text), bytes) : AnsiString();
}

AnsiString OdbcInfo(const TOdbcHandle& connection, SQLUSMALLINT type) {
    std::u16string text(NameUnits, u'\0');
    SQLSMALLINT bytes = 0;
    SQLRETURN result = SQLGetInfoW(connection.Get(), type, OdbcText(text),
                                   static_cast<SQLSMALLINT>(text.size() * sizeof(char16_t)), &bytes);
    return SQL_SUCCEEDED(result) ? Prefix(std::move(text), bytes) : AnsiString();
}
