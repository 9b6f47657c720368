/*
 * Scopes one ODBC transaction: the constructor turns autocommit off, Commit ends it with
 * SQL_COMMIT, and the destructor rolls back unless Commit passed, then turns autocommit on again.
 */
#include "db/odbc/TOdbcTransaction.h"

#include "db/odbc/OdbcLibrary.h"

namespace {

SQLRETURN SetAutocommit(const TOdbcHandle& connection, SQLULEN mode) {
    // ODBC takes an integer attribute in the pointer argument itself.
    return Odbc().SQLSetConnectAttrW(connection.Get(), SQL_ATTR_AUTOCOMMIT,
                                     reinterpret_cast<SQLPOINTER>(mode), SQL_IS_UINTEGER);
}

}  // namespace

TOdbcTransaction::TOdbcTransaction(const TOdbcHandle& connection, const AnsiString& context)
    : m_connection(connection) {
    m_connection.Check(SetAutocommit(m_connection, SQL_AUTOCOMMIT_OFF), context);
}

TOdbcTransaction::~TOdbcTransaction() {
    // Failures here cannot be reported; a lost connection has no transaction left anyway.
    if (!m_done)
        Odbc().SQLEndTran(SQL_HANDLE_DBC, m_connection.Get(), SQL_ROLLBACK);
    SetAutocommit(m_connection, SQL_AUTOCOMMIT_ON);
}

void TOdbcTransaction::Commit(const AnsiString& context) {
    m_connection.Check(Odbc().SQLEndTran(SQL_HANDLE_DBC, m_connection.Get(), SQL_COMMIT), context);
    // Set only after Check passes, so a failed commit is still rolled back by the destructor.
    m_done = true;
}

bool TOdbcTransaction::Possible(const TOdbcHandle& connection) {
    SQLUSMALLINT capable = SQL_TC_NONE;
    // Short-circuits: autocommit is set only once the driver reports some transaction support.
    return SQL_SUCCEEDED(Odbc().SQLGetInfoW(connection.Get(), SQL_TXN_CAPABLE, &capable, sizeof capable,
                                            nullptr)) &&
           capable != SQL_TC_NONE && SQL_SUCCEEDED(SetAutocommit(connection, SQL_AUTOCOMMIT_ON));
}
