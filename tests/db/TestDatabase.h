#pragma once
// A real SQLite file in a temporary folder of its own, made and read through the sqlite3 API
// directly, so that tests see what the database layer wrote without going through it.
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

class TestDatabase {
public:
    // Creates the file and runs `setupSql` (UTF-8) on it.
    explicit TestDatabase(const std::string& setupSql = "") {
        m_folder = MakeTempFolder("pe-db-");
        m_path = (m_folder / "test.db").string();
        Exec(setupSql);
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;
    ~TestDatabase() {
        std::error_code ignored;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }

    const std::string& Path() const { return m_path; }
    const std::filesystem::path& Folder() const { return m_folder; }
    std::string ConnectionString(const std::string& provider = "Microsoft.Jet.OLEDB.4.0") const {
        return "Provider=" + provider + ";Data Source=" + m_path + ";Persist Security Info=False";
    }

    // Runs statements on a connection of its own, creating the file when needed.
    void Exec(const std::string& sql) const {
        sqlite3* db = Open();
        char* error = nullptr;
        int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        if (result != SQLITE_OK)
            throw std::runtime_error("test database: " + message);
    }

    // The first column of the first row of `sql` as UTF-8 text; nullopt for NULL or no row.
    std::optional<std::string> Scalar(const std::string& sql) const {
        sqlite3* db = Open();
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> value;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            std::string message = sqlite3_errmsg(db);
            sqlite3_close(db);
            throw std::runtime_error("test database: " + message);
        }
        if (sqlite3_step(statement) == SQLITE_ROW &&
            sqlite3_column_type(statement, 0) != SQLITE_NULL)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }

    // The account table of AccountTableSql() as one text, rows in order, NULL as "~": to show
    // what a change wrote, and that a failure wrote nothing.
    std::string AccountRows() const {
        return Scalar("SELECT group_concat(ifnull(S014001,'~') || ifnull(S014002,'~') || "
                      "ifnull(S014008,'~') || ifnull(S014009,'~'), '|') FROM S014")
            .value_or("");
    }

    // A connection of the test's own, for holding locks.
    sqlite3* Open() const {
        sqlite3* db = nullptr;
        if (sqlite3_open(m_path.c_str(), &db) != SQLITE_OK) {
            sqlite3_close(db);
            throw std::runtime_error("test database: cannot open " + m_path);
        }
        return db;
    }

private:
    std::filesystem::path m_folder;
    std::string m_path;
};

// The account table with two users, "system" and "zhang", and a second row for "zhang".
inline const char* AccountTableSql() {
    return "CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014003 TEXT, S014008 TEXT, "
           "S014009 TEXT);"
           "INSERT INTO S014 VALUES ('system', 'old-system', 'a', NULL, NULL);"
           "INSERT INTO S014 VALUES ('zhang', 'old-1', 'b', 'q1', 'a1');"
           "INSERT INTO S014 VALUES ('zhang', 'old-2', 'c', 'q2', 'a2');";
}
