#pragma once
#include <cstdint>
#include <optional>
#include <string>

// What the command line asks of the demo host.
struct HostOptions {
    std::string database;      // --db FILE: an SQLite file with the account table S014
    std::string connection;    // --connection STRING: passed to the plug-in as it stands
    std::string user = "system";
    std::string secondCode;
    bool once = false;         // --once: quit after the first call returns
    std::optional<std::uint32_t> x87;     // --x87 HEX: the x87 control word the host runs with
    std::optional<std::uint32_t> mxcsr;   // --mxcsr HEX: the SSE control word the host runs with
};

// Parses argv; prints help or the error and returns nothing when the host should not run.
std::optional<HostOptions> ParseHostOptions(int argc, char** argv, int& exitCode);

// The connection string the host passes: --connection as given, or one naming --db.
std::string ConnectionStringOf(const HostOptions& options);
