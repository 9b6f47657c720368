/*
 * Checks how OLE DB style connection strings are turned into ODBC ones, and the string built for
 * an Access file. In the cases, Provider, Persist Security Info and Mode are dropped. ODBC keys
 * are passed on in lower case, while the OLE DB names User ID, Password, Data Source and Initial
 * Catalog become UID, PWD, DSN and DATABASE. The contents of Extended Properties go at the end.
 */
#include "db/TConnectionString.h"
#include "db/odbc/OdbcConnectionString.h"

#include <gtest/gtest.h>

namespace {

TEST(OdbcConnectionStringTest, PassesOnTheOdbcKeysAndRenamesTheOleDbOnes) {
    struct Case {
        const char* oleDb;
        const char* odbc;
    };
    // A double-quoted value that holds ';', '}' or edge spaces is braced with each '}' doubled:
    // "a;b}c" becomes {a;b}}c}. A Driver value in braces, {SQLite3}, is passed on bare.
    const Case cases[] = {
        {"Provider=MSDASQL;Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=5433;Database=pay",
         "driver=PostgreSQL Unicode;server=127.0.0.1;port=5433;database=pay"},
        {"Provider=MSDASQL.1;Persist Security Info=False;User ID=zhang;Password=pw;Data Source=Pay",
         "UID=zhang;PWD=pw;DSN=Pay"},
        {"DSN=Pay;Initial Catalog=hr;Mode=Read", "dsn=Pay;DATABASE=hr"},
        {"Driver={SQLite3};Database=/tmp/a b.db", "driver=SQLite3;database=/tmp/a b.db"},
        {"Driver={Odd}}Name};Database=x", "driver={Odd}}Name};database=x"},
        {"Driver=\"{a};b}\";Database=x", "driver={{a}};b}}};database=x"},
        {"Driver=SQLite3;Database=\"a;b}c\"", "driver=SQLite3;database={a;b}}c}"},
        {"Driver=SQLite3;Database=\" padded \"", "driver=SQLite3;database={ padded }"},
        // A braced value is a value, never syntax: it cannot name another driver or key.
        {"Driver=SQLite3;Database=\"{db};DRIVER=/tmp/evil.so;X={y}\"",
         "driver=SQLite3;database={{db}};DRIVER=/tmp/evil.so;X={y}}}"},
        {"Driver=SQLite3;PWD={pw}", "driver=SQLite3;pwd={{pw}}}"},
        {"Driver=SQLite3;Password=\"a;b}c\"", "driver=SQLite3;PWD={a;b}}c}"},
        {"Driver=SQLite3;PWD=\"\ttab\"", "driver=SQLite3;pwd={\ttab}"},
        {"Provider=MSDASQL;Extended Properties=\"DSN=Pay;UID=li\";PWD=x", "pwd=x;DSN=Pay;UID=li"},
    };
    // Each failure names its OLE DB input, since all cases share one test.
    for (const Case& c : cases)
        EXPECT_EQ(OdbcConnectionString(TConnectionString(c.oleDb)), c.odbc) << c.oleDb;
}

// DBQ and PWD are braced only when they contain ';', and an empty password adds no PWD key.
TEST(OdbcConnectionStringTest, NamesTheAccessDriverForAJetFile) {
    EXPECT_EQ(JetOdbcConnectionString("C:\\hr\\pay.mdb", ""),
              "Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\hr\\pay.mdb");
    EXPECT_EQ(JetOdbcConnectionString("C:\\hr;x\\pay.mdb", "p;w"),
              "Driver={Microsoft Access Driver (*.mdb)};DBQ={C:\\hr;x\\pay.mdb};PWD={p;w}");
}

}  // namespace
