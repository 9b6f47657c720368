/*
 * Checks how TConnectionString splits a text into key/value pairs and how its syntax errors read.
 * Each parse case builds a parser from one text and compares the optional result of Value for one
 * key, so a missing key gives nullopt rather than an error. Each error case instead expects
 * EDatabaseError from the constructor and searches its GBK message for a byte position and the
 * syntax-error phrase.
 */
#include "db/EDatabaseError.h"
#include "db/TConnectionString.h"

#include <gtest/gtest.h>

namespace {

// One parse check: the text, the key to look up (in any letter case, as the second case shows),
// and the value expected, nullopt when the key must be absent.
struct ParseCase {
    std::string text;
    const char* key;
    std::optional<std::string> expected;
};

// The cases show the rules by example. Keys match without regard to case or surrounding spaces,
// and unquoted values are trimmed. Quotes keep blanks and semicolons and read a doubled quote as
// one. A repeated key keeps its last value, but Provider keeps its first. A doubled "=" in a key
// stands for one "=", and empty pairs between semicolons are skipped.
TEST(TConnectionStringTest, ParsesPairs) {
    const ParseCase cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\a b\\x.mdb", "Data Source",
         "C:\\a b\\x.mdb"},
        {"Provider=SQLite;DATA source = /tmp/x.db ;", "data SOURCE", "/tmp/x.db"},
        {"  Data Source  =  spaced value  ", "Data Source", "spaced value"},
        {"Data Source=", "Data Source", ""},
        {"Data Source=\" kept ; blanks \"", "Data Source", " kept ; blanks "},
        {"Data Source='it''s'", "Data Source", "it's"},
        {"Data Source=\"say \"\"hi\"\"\"  ;x=1", "Data Source", "say \"hi\""},
        {"Data Source='a\"b'", "Data Source", "a\"b"},
        {"Data Source=a'b", "Data Source", "a'b"},
        {"Data Source=first;Data Source=last", "Data Source", "last"},
        {"Provider=SQLite;Provider=Microsoft.Jet.OLEDB.4.0", "Provider", "SQLite"},
        {"a==b=c", "a=b", "c"},
        {";;x=1;;", "x", "1"},
        {"Password=" + GBK("密码"), "password", GBK("密码")},
        {"x=1", "y", std::nullopt},
        {"", "x", std::nullopt},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(TConnectionString(c.text).Value(c.key), c.expected) << c.text;
}

// Positions count from 1. In "x=1;Data Source" the key without "=" starts at byte 5. In "x=\"open"
// the unclosed quote is byte 3. In "x='a'b;y=1" the stray b after the closing quote is byte 6.
TEST(TConnectionStringTest, SyntaxErrorsNameThePosition) {
    struct ErrorCase {
        const char* text;
        const char* position;
    };
    const ErrorCase cases[] = {
        {"Provider", "第 1 个字节"},
        {"x=1;Data Source", "第 5 个字节"},
        {"x=1; =2", "第 5 个字节"},
        {"x=\"open", "第 3 个字节"},
        {"x='a'b;y=1", "第 6 个字节"},
    };
    for (const ErrorCase& c : cases) {
        try {
            TConnectionString parsed(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EDatabaseError& e) {
            // The message is GBK, so the expected UTF-8 fragment is converted before the search,
            // and the message is converted back only for the failure output.
            EXPECT_NE(e.Message().find(Utf8ToGbk(c.position)), std::string::npos) << GbkToUtf8(e.Message());
            EXPECT_NE(e.Message().find(GBK("语法错误")), std::string::npos) << GbkToUtf8(e.Message());
        }
    }
}

// The rest of a password with a ";" in it looks like a key without "=": the error never
// quotes it, while a key elsewhere is named.
TEST(TConnectionStringTest, AnErrorAfterAPasswordQuotesNoText) {
    const struct {
        const char* text;
        const char* shown;   // nullptr: the text after the password must not appear
    } cases[] = {
        {"Provider=SQLite;Data Source", "“Data Source”"},
        {"Provider=MSDASQL;PWD=Ses;ame-42", nullptr},
        {"Password=Ses;ame-42;Provider=MSDASQL", nullptr},
        {"Jet OLEDB:Database Password=Ses;ame-42", nullptr},
    };
    for (const auto& c : cases) {
        try {
            TConnectionString parsed(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EDatabaseError& e) {
            // With a fragment named, the key must be quoted in the message; without one, only the
            // absence of ame-42 is checked, the tail that follows the semicolon inside each
            // password.
            if (c.shown)
                EXPECT_NE(e.Message().find(Utf8ToGbk(c.shown)), std::string::npos)
                    << GbkToUtf8(e.Message());
            else
                EXPECT_EQ(e.Message().find("ame-42"), std::string::npos) << e.Message();
        }
    }
}

}  // namespace
