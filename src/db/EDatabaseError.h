#pragma once
#include "text/Exception.h"

// Every failure of the database layer: a bad connection string, a database that cannot be
// opened, a statement the engine refuses, a row that cannot be written, and misuse of a query.
// Engine messages are carried over, converted to GBK.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};
