#pragma once
#include "db/odbc/OdbcApi.h"

// The functions of the ODBC driver manager that the engine calls, taken from the library when
// the first ODBC connection is opened: the plug-in does not link it, so a process that opens only
// SQLite files never loads it. Once loaded it stays for the life of the process.
struct TOdbcLibrary {
#define PE_ODBC_FUNCTIONS(X)                                                                       \
    X(SQLAllocHandle) X(SQLFreeHandle) X(SQLSetEnvAttr) X(SQLSetConnectAttrW) X(SQLGetConnectAttrW) \
    X(SQLDriverConnectW) X(SQLDisconnect) X(SQLGetInfoW) X(SQLGetDiagRecW) X(SQLSetStmtAttrW)      \
    X(SQLPrepareW) X(SQLBindParameter) X(SQLExecute) X(SQLNumResultCols) X(SQLColAttributeW)       \
    X(SQLFetch) X(SQLGetData) X(SQLRowCount) X(SQLEndTran) X(SQLColumnsW) X(SQLSpecialColumnsW)     \
    X(SQLStatisticsW)
#define PE_ODBC_MEMBER(name) decltype(&::name) name = nullptr;
    PE_ODBC_FUNCTIONS(PE_ODBC_MEMBER)
#undef PE_ODBC_MEMBER

    // The functions of the driver manager `library` (a file name the system's loader searches
    // for). Throws EDatabaseError saying that no ODBC driver manager is installed, with the
    // loader's reason, when the library or one of its functions cannot be found.
    static TOdbcLibrary Load(const char* library);
};

// The system's driver manager (libodbc.so.2; odbc32.dll on Windows), loaded on the first call.
// Throws as TOdbcLibrary::Load does; a later call tries again.
const TOdbcLibrary& Odbc();
