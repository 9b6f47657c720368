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

private:
    const TOdbcHandle& m_connection;
    bool m_done = false;
};
