/*
 * SingleTableOf gives a query's table name only for a plain select * from one table, otherwise an
 * empty string. [], "" and backquotes are removed, and a doubled quote inside the name is undone.
 */
#include "db/odbc/SingleTableSelect.h"

#include <gtest/gtest.h>

namespace {

TEST(SingleTableSelectTest, NamesTheOneTableWhoseColumnsAllAreRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"Select * from S014 where S014001=?", "S014"},
        {"  select *\nFROM [S014] WHERE S014001 = 'a;b'", "S014"},
        {"SELECT * FROM \"we\"\"ird\" ORDER BY 1;", "we\"ird"},
        {"select * from `S014`", "S014"},
        {"Select S014002 from S014", ""},
        {"Select * from S014, S015", ""},
        {"Select * from S014 join S015 on 1=1", ""},
        {"Select * from S014 where 1=1 union select * from S015", ""},
        {"Select * into S016 from S014", ""},
        {"Select * from S014 where S014001 in (select S014001 from S015)", ""},
        {"Select * from S014 group by S014001", ""},
        {"Select * from S014; delete from S014", ""},
        {"Select * from S014 where S014001='unclosed", ""},
        {"delete from S014", ""},
        {"", ""},
    };
    // A ';' inside a string literal, or a single trailing one, still counts as one statement; an
    // unclosed literal yields no table.
    for (const auto& [sql, table] : cases)
        EXPECT_EQ(SingleTableOf(sql), table) << sql;
}

}  // namespace
