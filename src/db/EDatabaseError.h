#pragma once
#include "text/Exception.h"

// Every failure of the database layer: a bad connection string, a database that cannot be
// opened, a statement the engine refuses, a row that cannot be written, and misuse of a query.
// Engine messages are carried over, converted to GBK.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
    EDatabaseError(std::string message, bool connectionLost)
        : Exception(std::move(message)), m_connectionLost(connectionLost) {}

    // The link to the database broke (a communication-link failure): the connection must be
    // opened again before it can be used.
    bool ConnectionLost() const { return m_connectionLost; }

private:
    bool m_connectionLost = false;
};
