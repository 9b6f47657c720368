#pragma once
#include <optional>
#include <string>

// The user's row of S014 as the host sees it, read straight from the SQLite file (UTF-8).
struct AccountRow {
    std::string password;   // S014002
    std::string question;   // S014008
    std::string answer;     // S014009
    bool operator==(const AccountRow&) const = default;
};

// The first row whose S014001 equals `userCode`, or nothing (no row, no file, no table).
std::optional<AccountRow> ReadAccountRow(const std::string& databaseFile, const std::string& userCode);
