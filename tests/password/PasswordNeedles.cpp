#include "password/PasswordNeedles.h"

#include "db/sqlite/WipingAllocator.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <numeric>

namespace {

// SQLite's page cache and values hold the stored form; on Linux the plug-in shares the system's
// SQLite with its host and cannot choose its allocator, so a scanning test program does, as the
// Windows build does for the SQLite compiled into it, before anything uses SQLite.
const bool kSqliteWipes = (InstallWipingAllocator(), true);

}

void AppendMasked(std::string& masked, std::string_view bytes) {
    for (char c : bytes)
        masked += char(c ^ kNeedleMask);
}

TNeedle StoredFormIn(const std::string& database, const std::string& user) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {"stored form", ""};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db, "SELECT S014002 FROM S014 WHERE S014001 = ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, user.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            for (int i = 0; i < sqlite3_column_bytes(statement, 0); ++i) {
                const char masked = char(text[i] ^ kNeedleMask);
                if (write(pipeEnds[1], &masked, 1) != 1)
                    break;
            }
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string masked;
    char byte = 0;
    while (read(pipeEnds[0], &byte, 1) == 1)
        masked += byte;
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return {"stored form", masked};
}

std::string Report(const std::vector<std::string>& found) {
    return std::accumulate(found.begin(), found.end(), std::string(),
                           [](std::string all, const std::string& place) { return all + "\n  " + place; });
}
