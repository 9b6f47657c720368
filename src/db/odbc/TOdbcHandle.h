#pragma once
#include "db/odbc/OdbcApi.h"
#include "text/AnsiString.h"

// One ODBC handle (environment, connection or statement), freed with its owner's rules: a
// statement before its connection, a connection disconnected before it is freed.
class TOdbcHandle {
public:
    TOdbcHandle(SQLSMALLINT type, SQLHANDLE parent, const AnsiString& context);
    TOdbcHandle(const TOdbcHandle&) = delete;
    TOdbcHandle& operator=(const TOdbcHandle&) = delete;
    ~TOdbcHandle();

    SQLHANDLE Get() const { return m_handle; }
    SQLSMALLINT Type() const { return m_type; }
    // A connection handle that is connected is disconnected before it is freed.
    void SetConnected() { m_connected = true; }

    // Throws EDatabaseError with `context` and the handle's diagnostics when `result` is a
    // failure; SQL_SUCCESS_WITH_INFO and SQL_NO_DATA pass.
    void Check(SQLRETURN result, const AnsiString& context) const;
    [[noreturn]] void Fail(const AnsiString& context) const;

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
    bool m_connected = false;
};
