#include "db/TConnectionString.h"
#include "db/odbc/OdbcConnectionString.h"

#include <gtest/gtest.h>

namespace {

TEST(OdbcConnectionStringTest, PassesOnTheOdbcKeysAndRenamesTheOleDbOnes) {
    struct Case {
        const char* oleDb;
        const char* odbc;
    };
    const Case cases[] = {
        {"Provider=MSDASQL;Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=5433;Database=pay",
         "driver=PostgreSQL Unicode;server=127.0.0.1;port=5433;database=pay"},
        {"Provider=MSDASQL.1;Persist Security Info=False;User ID=zhang;Password=pw;Data Source=Pay",
         "UID=zhang;PWD=pw;DSN=Pay"},
        {"DSN=Pay;Initial Catalog=hr;Mode=Read", "dsn=Pay;DATABASE=hr"},
        {"Driver={SQLite3};Database=/tmp/a b.db", "driver={SQLite3};database=/tmp/a b.db"},
        {"Driver=SQLite3;Database=\"a;b}c\"", "driver=SQLite3;database={a;b}}c}"},
        {"Driver=SQLite3;Database=\" padded \"", "driver=SQLite3;database={ padded }"},
        {"Provider=MSDASQL;Extended Properties=\"DSN=Pay;UID=li\";PWD=x", "pwd=x;DSN=Pay;UID=li"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OdbcConnectionString(TConnectionString(c.oleDb)), c.odbc) << c.oleDb;
}

TEST(OdbcConnectionStringTest, NamesTheAccessDriverForAJetFile) {
    EXPECT_EQ(JetOdbcConnectionString("C:\\hr\\pay.mdb", ""),
              "Driver={Microsoft Access Driver (*.mdb)};DBQ=C:\\hr\\pay.mdb");
    EXPECT_EQ(JetOdbcConnectionString("C:\\hr;x\\pay.mdb", "p;w"),
              "Driver={Microsoft Access Driver (*.mdb)};DBQ={C:\\hr;x\\pay.mdb};PWD={p;w}");
}

}  // namespace
