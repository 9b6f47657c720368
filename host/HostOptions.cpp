/*
 * Turns argv into HostOptions, reading the arguments left to right. An option given twice keeps
 * its last value. The first bad argument stops parsing with exit code 2, while --help stops with
 * exit code 0. ConnectionStringOf then gives the plug-in either --connection as it stands or a
 * string built around the --db path.
 */
#include "HostOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kHelp[] =
    "usage: passwordedit-host (--db FILE | --connection STRING) [--user CODE] [--second CODE] [--once]\n"
    "                         [--x87 HEX] [--mxcsr HEX]\n"
    "\n"
    "A demo of the host application that the passwordedit plug-in serves. It opens a window of its\n"
    "own, loads passwordedit.so from the folder of this program, shows the identity the plug-in\n"
    "reports through GetPlugFlagNews, and calls Execute with this window's X11 id as AppHandle,\n"
    "the connection string and the user code. The plug-in's dialog appears over the window as soon\n"
    "as it shows, and again on a click or Enter in it. After each call the host shows what changed\n"
    "in the user's row of the account table S014 (with --db).\n"
    "\n"
    "  --db FILE            SQLite database with table S014; passed as\n"
    "                       Provider=Microsoft.Jet.OLEDB.4.0;Data Source=FILE\n"
    "  --connection STRING  a connection string passed to the plug-in unchanged\n"
    "  --user CODE          the logged-in user's code (S014001), default: system\n"
    "  --second CODE        the host's second code, passed along\n"
    "  --once               quit after the first call returns\n"
    "  --x87 HEX            run with this x87 control word (1332: a host of classic Windows\n"
    "                       toolchains, exceptions unmasked)\n"
    "  --mxcsr HEX          run with this SSE control and status word\n"
    "  --help               this text\n"
    "\n"
    "The skin is read from ImageStyle.XML and Images/ beside this program.\n";

}

// exitCode is cleared first so that the --help return reports success. Only the error paths set it
// to 2.
std::optional<HostOptions> ParseHostOptions(int argc, char** argv, int& exitCode) {
    HostOptions options;
    exitCode = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Takes the next argument as the value and advances `i` past it, so the loop never reads
        // that value as an option. Fails if the option is the last argument.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "passwordedit-host: %s needs a value\n", arg);
                return false;
            }
            target = argv[++i];
            return true;
        };
        // Parses the value as base 16, so "1332" becomes 0x1332. Empty text is rejected
        // explicitly, because strtoul leaves `end` at its terminator. Trailing characters ("12g"
        // stops at 'g') and anything above 32 bits on a 64-bit unsigned long are also rejected.
        auto word = [&](std::optional<std::uint32_t>& target) {
            std::string text;
            if (!value(text))
                return false;
            char* end = nullptr;
            const unsigned long parsed = std::strtoul(text.c_str(), &end, 16);
            if (text.empty() || *end || parsed > 0xFFFFFFFFul) {
                std::fprintf(stderr, "passwordedit-host: %s needs a hexadecimal word, not %s\n", arg, text.c_str());
                return false;
            }
            target = std::uint32_t(parsed);
            return true;
        };
        // Help wins wherever it appears, but arguments before it have already been checked, and a
        // bad one there stops first.
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            std::fputs(kHelp, stdout);
            return std::nullopt;
        }
        bool ok = true;
        if (!std::strcmp(arg, "--db")) ok = value(options.database);
        else if (!std::strcmp(arg, "--connection")) ok = value(options.connection);
        else if (!std::strcmp(arg, "--user")) ok = value(options.user);
        else if (!std::strcmp(arg, "--second")) ok = value(options.secondCode);
        else if (!std::strcmp(arg, "--once")) options.once = true;
        else if (!std::strcmp(arg, "--x87")) ok = word(options.x87);
        else if (!std::strcmp(arg, "--mxcsr")) ok = word(options.mxcsr);
        else {
            std::fprintf(stderr, "passwordedit-host: unknown argument %s (try --help)\n", arg);
            ok = false;
        }
        if (!ok) {
            exitCode = 2;
            return std::nullopt;
        }
    }
    // Rejects both the case where neither option is given and the case where both are.
    if (options.database.empty() == options.connection.empty()) {
        std::fprintf(stderr, "passwordedit-host: give exactly one of --db and --connection (try --help)\n");
        exitCode = 2;
        return std::nullopt;
    }
    return options;
}

// The path goes inside double quotes with each embedded quote doubled, so a"b becomes "a""b". That
// keeps characters such as ';' in the path part of the Data Source value.
std::string ConnectionStringOf(const HostOptions& options) {
    if (!options.connection.empty()) return options.connection;
    std::string quoted;
    for (char c : options.database) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"" + quoted + "\";Persist Security Info=False";
}
