/*
 * Assembles the host window's lines from the options, the plug-in identity and path, and the texts
 * of the last call.
 */
#include "StatusLines.h"

#include "text/ConnectionPasswords.h"

std::vector<std::string> StatusLines(const HostOptions& options, const std::string& identity,
                                     const std::string& libraryPath, const std::string& connection,
                                     const std::string& status, const std::string& before,
                                     const std::string& after) {
    std::vector<std::string> lines = {
        "Plug-in: " + identity + "   (" + libraryPath + ")",
        "User: " + options.user,
        options.database.empty() ? "Connection: " + HideConnectionPasswords(connection)
                                 : "Database: " + options.database,
        status,
    };
    // An empty before means no call has run yet, so the window shows 4 lines. After a call it
    // shows 6.
    if (!before.empty()) {
        lines.push_back("before: " + before);
        lines.push_back("after:  " + after);
    }
    return lines;
}
