/*
 * Reads one user's S014 row from an SQLite file opened read-only. Any failure to open or prepare
 * gives an empty result.
 */
#include "AccountRow.h"

#include <sqlite3.h>

namespace {

// A NULL column has no text pointer and becomes an empty string.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}

std::optional<AccountRow> ReadAccountRow(const std::string& databaseFile, const std::string& userCode) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing file fails here instead of being created. The handle
    // is closed even on failure, since SQLite may allocate one anyway.
    if (sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<AccountRow> row;
    sqlite3_stmt* statement = nullptr;
    // If several rows share the code, rowid order picks the one stored first.
    const char* sql = "SELECT S014002, S014008, S014009 FROM S014 WHERE S014001 = ?1 ORDER BY rowid LIMIT 1";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, userCode.c_str(), int(userCode.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            row = AccountRow{ColumnText(statement, 0), ColumnText(statement, 1), ColumnText(statement, 2)};
    }
    // Also reached when prepare failed (for example, no S014 table), leaving `statement` null,
    // which finalize accepts.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return row;
}
