/*
 * Checks that HideConnectionPasswords replaces the value of every Password or PWD key with ***, in
 * connection strings and in free text, and leaves everything else as it was; each case pairs an
 * input with its expected output, and a failure prints the input.
 */
#include "text/ConnectionPasswords.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionPasswords, PasswordsOfConnectionStringsAreHidden) {
    // A quoted value is hidden whole, doubled quotes and a quote that never closes included. A key
    // counts only as a whole key, so NoPassword and Passwords stay, and so does a plain "password"
    // with no "=".
    const struct {
        const char* text;
        const char* hidden;
    } cases[] = {
        {"Provider=SQLite;Data Source=a.db;Password=secret;Mode=Read",
         "Provider=SQLite;Data Source=a.db;Password=***;Mode=Read"},
        {"UID=sa;PWD=s3", "UID=sa;PWD=***"},
        {"pwd = 'se;c''ret' ;x=1", "pwd = *** ;x=1"},
        {"Jet OLEDB:Database Password=\"p\"\"w;\";Mode=Read", "Jet OLEDB:Database Password=***;Mode=Read"},
        // An unquoted value runs to the next ";": in a sentence, everything after the key goes.
        {"a PASSWORD=one and pwd=two", "a PASSWORD=***"},
        {"a PASSWORD=one;pwd=two", "a PASSWORD=***;pwd=***"},
        {"Password='never closed", "Password=***"},
        {"Password=", "Password=***"},
        {"the password is wrong", "the password is wrong"},
        {"NoPassword=x;Passwords=y", "NoPassword=x;Passwords=y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HideConnectionPasswords(c.text), c.hidden) << c.text;
}

}
