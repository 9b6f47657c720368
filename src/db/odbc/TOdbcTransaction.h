#pragma once
#include "db/odbc/TOdbcHandle.h"

// Turns autocommit off for its lifetime: what runs meanwhile is one transaction, kept only by
// Commit and rolled back otherwise. Autocommit is on again afterwards.
class TOdbcTransaction {
public:
    TOdbcTransaction(const TOdbcHandle& connection, const AnsiString& context);
    TOdbcTransaction(const TOdbcTransaction&) = delete;
    TOdbcTransaction& operator=(const TOdbcTransaction&) = delete;
    ~TOdbcTransaction();

    void Commit(const AnsiString& context);

    // Whether the driver can run our transactions: it tells that it supports them, and it takes
    // the autocommit mode (set to on, as a new connection has it). A desktop driver may do
    // neither.
    static bool Possible(const TOdbcHandle& connection);

private:
    const TOdbcHandle& m_connection;
    bool m_done = false;
};
