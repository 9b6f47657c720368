#pragma once
// The portable ODBC API: unixODBC's headers on Linux, the system's on Windows, where they need
// the Windows types first.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include "text/SecretText.h"

#include <string>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the W functions take UTF-16");

inline SQLWCHAR* OdbcText(std::u16string& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

// For a text the driver only reads.
inline SQLWCHAR* OdbcText(const SecretUtf16& text) {
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.Data()));
}
