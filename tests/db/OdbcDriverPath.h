#pragma once
#include "db/TestDatabase.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

// The path of a test database as the SQLite ODBC driver takes it. Under Wine that driver is the
// Linux one behind Wine's odbc32, and reads Unix paths.
inline std::string OdbcDriverPath(const TestDatabase& db) {
#ifdef _WIN32
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (char* name = unixFileName ? unixFileName(std::filesystem::path(db.Path()).wstring().c_str()) : nullptr) {
        const std::string path = name;
        HeapFree(GetProcessHeap(), 0, name);
        return path;
    }
#endif
    return db.Path();
}
