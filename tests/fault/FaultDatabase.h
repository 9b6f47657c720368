#pragma once
// What every row of the failure table checks on the database file after the call.
#include "db/TestDatabase.h"
#include "password/StoredPasswordDecoder.h"

#include <fstream>
#include <iterator>
#include <string>

inline const char* const kUpdateFailed = "密码修改错误,请重试!";
inline const char* const kChanged = "密码修改成功!";
inline const char* const kCallFailed = "调用失败，错误信息：";

// The account table with the one user the scripted calls change, and its old password.
inline const char* const kAccountsSql =
    "CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014008 TEXT, S014009 TEXT);"
    "INSERT INTO S014 VALUES ('lina', 'OLD', 'q', 'a');";

inline std::string IntegrityOf(const TestDatabase& database) {
    return database.Scalar("PRAGMA integrity_check").value_or("(none)");
}

// The stored password of the user, "OLD" while unchanged.
inline std::string StoredPassword(const TestDatabase& database, const std::string& table = "S014") {
    return database.Scalar("SELECT S014002 FROM " + table + " WHERE S014001 = 'lina'").value_or("(no row)");
}

inline std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}
