#pragma once
// A throw-away PostgreSQL cluster for one test program: made by initdb in a temporary folder,
// run by pg_ctl on a free loopback port as an unprivileged user (the "postgres" account when the
// tests run as root), with password authentication, and removed again on destruction.
#include <string>
#include <vector>

class PostgresServer {
public:
    static constexpr const char* User = "pe_owner";
    static constexpr const char* Password = "Pw-of-the-owner-4711";

    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    void Start();
    // Stops at once, as a crash or a pulled cable would: open connections are cut.
    void Stop();
    // Freezes the server and every one of its processes (SIGSTOP): connections stay open and
    // nothing answers, as with a hung machine. Thaw lets them go on (SIGCONT).
    void Freeze();
    void Thaw();

    int Port() const { return m_port; }
    // An OLE DB connection string for the PostgreSQL Unicode ODBC driver.
    std::string ConnectionString(const std::string& password = Password) const;
    // Runs `sql` (UTF-8) with psql and returns what it prints, rows on lines, columns split by
    // "|". Throws std::runtime_error when psql fails. Calls may run in several threads at once.
    std::string Sql(const std::string& sql) const;

private:
    // Runs `command` through the shell, as the server's user when `asServerUser`; returns its
    // output and throws std::runtime_error when it fails.
    std::string Run(const std::string& command, bool asServerUser) const;

    // The server's main process and its children.
    std::vector<int> Processes() const;

    std::string m_folder;
    std::string m_bin;
    int m_port = 0;
    bool m_running = false;
};
