#pragma once
#include "db/TConnectionString.h"

// The ODBC connection string that the OLE DB provider for ODBC builds from an OLE DB string:
// every pair but the OLE DB ones is passed on, "User ID", "Password", "Data Source" and
// "Initial Catalog" become UID, PWD, DSN and DATABASE, and "Extended Properties" (itself an
// ODBC connection string) is appended as it stands. Every value is passed on as
// exactly that value: one that ODBC would read differently is put in braces, "}" doubled, so no
// value can add a keyword. A driver name already in braces ("{SQL Server}") is taken unbraced.
AnsiString OdbcConnectionString(const TConnectionString& oleDb);

// The connection string of the Access driver for a Jet file, with its database password when
// it has one.
AnsiString JetOdbcConnectionString(const AnsiString& fileName, const AnsiString& password);
