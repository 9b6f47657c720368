#include "db/odbc/OdbcConnectionString.h"

#include <array>
#include <string_view>

namespace {

// Keys that only the OLE DB layer reads. "Mode" is applied by the engine as the access mode.
constexpr std::array<std::string_view, 4> OleDbOnlyKeys = {"provider", "persist security info",
                                                           "mode", "extended properties"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> RenamedKeys = {{
    {"user id", "UID"},
    {"password", "PWD"},
    {"data source", "DSN"},
    {"initial catalog", "DATABASE"},
}};

bool IsOleDbOnly(std::string_view key) {
    for (std::string_view oleDbKey : OleDbOnlyKeys) {
        if (key == oleDbKey)
            return true;
    }
    return false;
}

AnsiString OdbcKey(const AnsiString& key) {
    for (const auto& [oleDbKey, odbcKey] : RenamedKeys) {
        if (key == oleDbKey)
            return AnsiString(odbcKey);
    }
    return key;
}

// ODBC ends a plain value at ";" and keeps its blanks; a value in braces ends at the first
// single "}" ("}}" stands for "}"). A value already in braces is passed on as it is.
AnsiString OdbcValue(const AnsiString& value) {
    if (value.size() >= 2 && value.front() == '{' && value.back() == '}')
        return value;
    bool plain = value.find_first_of(";{}=") == AnsiString::npos &&
                 (value.empty() || (value.front() != ' ' && value.back() != ' '));
    if (plain)
        return value;
    AnsiString braced = "{";
    for (char c : value) {
        braced += c;
        if (c == '}')
            braced += '}';
    }
    return braced + "}";
}

}  // namespace

AnsiString OdbcConnectionString(const TConnectionString& oleDb) {
    AnsiString result;
    auto append = [&result](const AnsiString& pair) {
        if (!result.empty())
            result += ';';
        result += pair;
    };
    for (const auto& [key, value] : oleDb.Pairs()) {
        if (!IsOleDbOnly(key))
            append(OdbcKey(key) + "=" + OdbcValue(value));
    }
    AnsiString extended = Trim(oleDb.Value("Extended Properties").value_or(""));
    if (!extended.empty())
        append(extended);
    return result;
}

AnsiString JetOdbcConnectionString(const AnsiString& fileName, const AnsiString& password) {
    AnsiString result = "Driver={Microsoft Access Driver (*.mdb)};DBQ=" + OdbcValue(fileName);
    if (!password.empty())
        result += ";PWD=" + OdbcValue(password);
    return result;
}
