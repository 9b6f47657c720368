#include "db/TConnection.h"

#include "db/DatabaseFile.h"
#include "db/EDatabaseError.h"
#include "db/TConnectionString.h"
#include "db/sqlite/TSqliteEngine.h"

namespace {

bool IsSqliteProvider(const AnsiString& provider) {
    AnsiString name = LowerCaseAscii(provider);
    return name == "microsoft.jet.oledb.4.0" || name == "sqlite";
}

// "Mode" holds access flags joined by "|"; only "Read" without "Write" or "ReadWrite" is
// read-only. Sharing flags ("Share Deny None" ...) do not matter to the file engine.
bool IsReadOnlyMode(const AnsiString& mode) {
    bool read = false;
    bool write = false;
    std::size_t start = 0;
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
    Close();
    if (Trim(connectionString).empty())
        throw EDatabaseError("The connection string is empty");
    TConnectionString parsed(connectionString);

    AnsiString provider = parsed.Value("Provider").value_or("");
    if (provider.empty())
        throw EDatabaseError("The connection string names no Provider");
    if (!IsSqliteProvider(provider))
        throw EDatabaseError("Provider \"" + provider +
                             "\" is not supported; use Microsoft.Jet.OLEDB.4.0 or SQLite");
    AnsiString dataSource = parsed.Value("Data Source").value_or("");
    if (dataSource.empty())
        throw EDatabaseError("The connection string names no Data Source");
    bool readOnly = IsReadOnlyMode(parsed.Value("Mode").value_or(""));

    if (CheckDatabaseFile(dataSource) == TDatabaseFileKind::Jet)
        throw EDatabaseError("Database file " + QuotedFileName(dataSource) +
                             " is a Jet database; Jet files can be opened only on Windows");
    m_engine = std::make_unique<TSqliteEngine>(dataSource, readOnly, m_busyTimeout);
    ++m_generation;
}

void TConnection::Close() {
    m_engine.reset();
}

void TConnection::SetBusyTimeout(int milliseconds) {
    m_busyTimeout = milliseconds;
    if (m_engine)
        m_engine->SetBusyTimeout(milliseconds);
}

TDatabaseEngine& TConnection::Engine() {
    if (!m_engine)
        throw EDatabaseError("The connection is not open");
    return *m_engine;
}
