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

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// ODBC ends a plain value at ";" and keeps its blanks; a braced value ends at the first single
// "}", and "}}" inside it stands for "}". Any value that could be read otherwise is braced, so
// that no value can end early and add a keyword of its own.
AnsiString OdbcValue(const AnsiString& value) {
    bool plain = value.find_first_of(";{}=") == AnsiString::npos &&
                 (value.empty() || (!IsBlank(value.front()) && !IsBlank(value.back())));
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

// A driver name is written in braces by custom ("{SQL Server}"); when the whole value is one
// braced ODBC value, the name is what the braces hold.
AnsiString DriverName(const AnsiString& value) {
    if (value.size() < 2 || value.front() != '{' || value.back() != '}')
        return value;
    AnsiString name;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '}') {
            if (i + 2 >= value.size() || value[i + 1] != '}')
                return value;
            ++i;
        }
        name += value[i];
    }
    return name;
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
            append(OdbcKey(key) + "=" + OdbcValue(key == "driver" ? DriverName(value) : value));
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
