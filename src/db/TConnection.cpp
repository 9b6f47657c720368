/*
 * Opens and shares database connections. Reopen parses the stored string and picks an engine by
 * provider; for file providers, OpenFile inspects the file first. Each successful open bumps the
 * generation count. The engine sits in a shared_ptr: Share hands the same engine to a second
 * connection, and the engine lives until its last holder lets go. TakeOver moves a hold between
 * connections, while Close and Abandon drop this one's hold and differ only in the lost flag they
 * leave.
 */
#include "db/TConnection.h"

#include "db/DatabaseFile.h"
#include "db/EDatabaseError.h"
#include "db/TConnectionString.h"
#include "db/odbc/OdbcConnectionString.h"
#include "db/odbc/TOdbcEngine.h"
#include "db/sqlite/TSqliteEngine.h"

#include <algorithm>

namespace {

bool IsFileProvider(const AnsiString& provider) {
    AnsiString name = LowerCaseAscii(provider);
    return name == "microsoft.jet.oledb.4.0" || name == "sqlite";
}

// The OLE DB provider for ODBC, which a string without a provider names too.
bool IsOdbcProvider(const AnsiString& provider) {
    AnsiString name = LowerCaseAscii(provider);
    return name.empty() || name == "msdasql" || name == "msdasql.1";
}

// "Mode" holds access flags joined by "|"; only "Read" without "Write" or "ReadWrite" is
// read-only. Sharing flags ("Share Deny None" ...) do not matter to the file engine.
bool IsReadOnlyMode(const AnsiString& mode) {
    bool read = false;
    bool write = false;
    std::size_t start = 0;
    // The <= lets the piece after the last '|' (the whole string when there is none) be read;
    // start then passes size and the loop ends. "Read|Share Deny None" is read-only, "Read|Write"
    // is not, and an empty Mode yields one empty flag and is not read-only.
    while (start <= mode.size()) {
        std::size_t end = mode.find('|', start);
        if (end == AnsiString::npos)
            end = mode.size();
        AnsiString flag = LowerCaseAscii(Trim(std::string_view(mode).substr(start, end - start)));
        read = read || flag == "read";
        write = write || flag == "write" || flag == "readwrite";
        start = end + 1;
    }
    return read && !write;
}

}  // namespace

TConnection::TConnection() = default;

TConnection::~TConnection() = default;

void TConnection::Open(const AnsiString& connectionString) {
    SetConnectionString(connectionString);
    Reopen();
}

void TConnection::SetConnectionString(const AnsiString& connectionString) {
    Close();
    m_connectionString = connectionString;
}

void TConnection::Reopen() {
    // Closing first means any throw below leaves the connection closed, with m_engine null.
    Close();
    const AnsiString& connectionString = m_connectionString;
    if (Trim(connectionString).empty())
        throw EDatabaseError(GBK("数据库连接字符串为空"));
    TConnectionString parsed(connectionString);
    AnsiString provider = parsed.Value("Provider").value_or("");
    bool readOnly = IsReadOnlyMode(parsed.Value("Mode").value_or(""));

    if (IsOdbcProvider(provider))
        m_engine = std::make_unique<TOdbcEngine>(OdbcConnectionString(parsed), readOnly,
                                                 m_busyTimeout);
    else if (IsFileProvider(provider))
        m_engine = OpenFile(parsed, readOnly);
    else
        throw EDatabaseError(GBK("不支持数据库提供程序“") + provider +
                             GBK("”，请使用 Microsoft.Jet.OLEDB.4.0、SQLite 或 MSDASQL"));
    // Reached only after an engine was made, so a failed open leaves the count unchanged.
    ++m_generation;
}

// A Jet file opens through the system's Access driver, which only Windows has; any other file
// is left to the SQLite engine, which tells a database from what is not one.
std::unique_ptr<TDatabaseEngine> TConnection::OpenFile(const TConnectionString& parsed,
                                                       bool readOnly) const {
    AnsiString dataSource = parsed.Value("Data Source").value_or("");
    if (dataSource.empty())
        throw EDatabaseError(GBK("数据库连接字符串没有指定 Data Source"));
    // CheckDatabaseFile throws for a missing, unreadable or non-regular file, so no such path ever
    // reaches TSqliteEngine.
    if (CheckDatabaseFile(dataSource) == TDatabaseFileKind::Jet) {
#ifdef _WIN32
        return std::make_unique<TOdbcEngine>(
            JetOdbcConnectionString(dataSource,
                                    parsed.Value("Jet OLEDB:Database Password").value_or("")),
            readOnly, m_busyTimeout);
#else
        throw EDatabaseError(GBK("数据库文件 ") + QuotedFileName(dataSource) +
                             GBK(" 是 Jet 数据库，只能在 Windows 上打开"));
#endif
    }
    return std::make_unique<TSqliteEngine>(dataSource, readOnly, m_busyTimeout);
}

void TConnection::Close() {
    m_engine.reset();
    m_connectionLost = false;
}

bool TConnection::NeedsReopen() const {
    // The engine can know its link died even when no failure set the flag.
    return !m_engine || m_connectionLost || m_engine->IsConnectionDead();
}

std::unique_ptr<TConnection> TConnection::Share() const {
    auto share = std::make_unique<TConnection>();
    // Copies the shared_ptr, not the engine, so both connections use one open database. The copied
    // generation lets queries see no reopen.
    share->m_engine = m_engine;
    share->m_connectionString = m_connectionString;
    share->m_busyTimeout = m_busyTimeout;
    share->m_generation = m_generation;
    share->m_connectionLost = m_connectionLost;
    return share;
}

void TConnection::TakeOver(TConnection& other) {
    m_engine = std::move(other.m_engine);
    // The max never lowers this connection's generation. The string and busy timeout stay this
    // connection's own.
    m_generation = std::max(m_generation, other.m_generation);
    m_connectionLost = other.m_connectionLost;
}

void TConnection::Abandon() {
    // Drops only this holder's reference; shares that still hold the engine keep the database
    // open.
    m_engine.reset();
    m_connectionLost = true;
}

void TConnection::SetBusyTimeout(int milliseconds) {
    m_busyTimeout = milliseconds;
    // Only an open engine receives the new value at once; later opens read m_busyTimeout.
    if (m_engine)
        m_engine->SetBusyTimeout(milliseconds);
}

TDatabaseEngine& TConnection::Engine() {
    // Only a null engine fails here; a lost link is left for NeedsReopen to report.
    if (!m_engine)
        throw EDatabaseError(GBK("数据库连接没有打开"));
    return *m_engine;
}
