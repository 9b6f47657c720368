/*
 * Runs a throw-away PostgreSQL cluster for tests. The constructor picks the newest installed
 * server programs and a free loopback port, makes a temporary folder holding a password file, runs
 * initdb there and starts the server. The destructor stops the server and deletes the folder.
 * Every command goes through Run, which runs a shell line, captures stdout and stderr together and
 * throws on a nonzero exit. Sql sends each statement to psql through its own file. Freeze and Thaw
 * signal the postmaster and its direct children, and m_running keeps Stop from acting twice.
 */
#include "server/PostgresServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <csignal>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// The newest installed server's programs.
std::string ServerBin() {
    // Among the version folders that hold an initdb, the greatest path by string comparison wins.
    // If the root folder is missing, the error code is set, the loop never runs, and the empty
    // result throws.
    std::string newest;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        std::string bin = (entry.path() / "bin").string();
        if (std::filesystem::exists(bin + "/initdb") && bin > newest)
            newest = bin;
    }
    if (newest.empty())
        throw std::runtime_error("no PostgreSQL server is installed under /usr/lib/postgresql");
    return newest;
}

int FreeLoopbackPort() {
    // The zeroed address has port 0, so bind lets the kernel choose a free port, and getsockname
    // reads it back. The socket is closed before returning so the server can bind that port
    // itself.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            close(fd);
        throw std::runtime_error("no free loopback port");
    }
    close(fd);
    return ntohs(address.sin_port);
}

std::string ShellQuoted(const std::string& text) {
    // Each embedded quote becomes the four characters '\'' (close the quote, an escaped quote,
    // reopen), so it's becomes 'it'\''s' and the shell sees one word.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

PostgresServer::PostgresServer() : m_bin(ServerBin()), m_port(FreeLoopbackPort()) {
    // mkdtemp replaces the XXXXXX in place, which is why the writable buffer of pattern is passed.
    std::string pattern = (std::filesystem::temp_directory_path() / "pe-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_folder = pattern;
    std::ofstream(m_folder + "/pw") << Password << "\n";
    // As root, the folder is handed to the postgres user, because initdb and pg_ctl run as that
    // user through Run and must write into it.
    if (geteuid() == 0)
        Run("chown -R postgres: " + ShellQuoted(m_folder), false);
    Run(ShellQuoted(m_bin + "/initdb") + " -N -A scram-sha-256 -E UTF8 --no-locale -U " + User +
            " --pwfile=" + ShellQuoted(m_folder + "/pw") + " -D " + ShellQuoted(m_folder + "/data"),
        true);
    Start();
}

PostgresServer::~PostgresServer() {
    try {
        // Stop can throw from Run. The error is printed so the folder and log cleanup below still
        // run.
        Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "PostgresServer: %s\n", e.what());
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
    // Debian's entry for the driver turns on its communication log, one file per process in the
    // temporary folder: this process's goes with the server.
    std::string suffix = std::to_string(getpid()) + ".log";
    // Only names that start with psqlodbc_ and end in this process's pid and .log match, so logs
    // of other processes stay.
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", ignored)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("psqlodbc_") && name.ends_with(suffix))
            std::filesystem::remove(entry.path(), ignored);
    }
}

void PostgresServer::Start() {
    std::string options = "-p " + std::to_string(m_port) + " -k " + m_folder +
                          " -c listen_addresses=127.0.0.1 -c fsync=off";
    Run(ShellQuoted(m_bin + "/pg_ctl") + " -w -t 60 -D " + ShellQuoted(m_folder + "/data") +
            " -l " + ShellQuoted(m_folder + "/log") + " -o " + ShellQuoted(options) + " start",
        true);
    // Set only after pg_ctl succeeded. A failed start throws first and leaves m_running false.
    m_running = true;
}

void PostgresServer::Stop() {
    if (!m_running)
        return;
    // Cleared before stopping, so if the stop fails and throws, a later call (such as the
    // destructor's) returns at once instead of retrying.
    m_running = false;
    Run(ShellQuoted(m_bin + "/pg_ctl") + " -w -D " + ShellQuoted(m_folder + "/data") +
            " -m immediate stop",
        true);
}

std::vector<int> PostgresServer::Processes() const {
    int main = 0;
    // The postmaster's pid is the first number in postmaster.pid. A missing or unreadable file
    // leaves main at 0, which throws.
    std::ifstream(m_folder + "/data/postmaster.pid") >> main;
    if (main <= 0)
        throw std::runtime_error("the server's process is not known");
    std::vector<int> processes{main};
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries of /proc without a readable stat, such as non-process entries, are skipped.
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so read after its ")".
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        // After the ")" come the state letter and then the parent pid, so only direct children of
        // the postmaster are added.
        if (rest >> state >> parent && parent == main)
            processes.push_back(std::stoi(entry.path().filename().string()));
    }
    return processes;
}

void PostgresServer::Freeze() {
    // Every listed process gets SIGSTOP and stays stopped until Thaw sends SIGCONT to the list as
    // it is read then.
    for (int process : Processes())
        kill(process, SIGSTOP);
}

void PostgresServer::Thaw() {
    for (int process : Processes())
        kill(process, SIGCONT);
}

std::string PostgresServer::ConnectionString(const std::string& password) const {
    return "Provider=MSDASQL;Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" +
           std::to_string(m_port) + ";Database=postgres;User ID=" + User + ";Password=" + password;
}

std::string PostgresServer::Sql(const std::string& sql) const {
    // A file of its own for each call, since calls may overlap in threads.
    static std::atomic<int> calls = 0;
    std::string file = m_folder + "/statement-" + std::to_string(++calls) + ".sql";
    std::ofstream(file) << sql;
    // -X skips psqlrc and -At prints unaligned rows without headers. ON_ERROR_STOP=1 makes psql
    // exit nonzero on the first error, which makes Run throw. This runs as the current user, with
    // the password passed in the environment.
    std::string output = Run(std::string("PGPASSWORD=") + Password +
                                 " PGCLIENTENCODING=UTF8 psql -X -q -At -v ON_ERROR_STOP=1 -h "
                                 "127.0.0.1 -p " + std::to_string(m_port) + " -U " + User +
                                 " -d postgres -f " + ShellQuoted(file),
                             false);
    // Only the final newline is dropped, so several result rows stay separated by newlines.
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return output;
}

std::string PostgresServer::Run(const std::string& command, bool asServerUser) const {
    std::string line = asServerUser && geteuid() == 0
                           ? "runuser -u postgres -- sh -c " + ShellQuoted(command)
                           : command;
    // stderr is merged into the returned text, and stdin is /dev/null so no program waits for
    // input.
    FILE* pipe = popen((line + " 2>&1 </dev/null").c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    // pclose yields the command's exit status. Any nonzero status throws with the captured output
    // attached.
    if (pclose(pipe) != 0)
        throw std::runtime_error(command + " failed:\n" + output);
    return output;
}
