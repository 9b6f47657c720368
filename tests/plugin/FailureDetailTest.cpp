#include "plugin/FailureDetail.h"

#include <gtest/gtest.h>

namespace {

TEST(FailureDetail, PasswordsOfConnectionStringsAreHidden) {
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

TEST(FailureDetail, LongDetailsAreCutWithAnEllipsisNeverInsideACharacter) {
    const AnsiString ellipsis = GBK("…");
    const AnsiString exact(kMaxFailureDetail, 'x');
    EXPECT_EQ(FailureDetail(exact), exact);
    EXPECT_EQ(FailureDetail(AnsiString(1 << 20, 'x')), exact + ellipsis);

    // A double-byte character that would end one byte past the limit goes whole.
    const AnsiString before(kMaxFailureDetail - 1, 'x');
    EXPECT_EQ(FailureDetail(before + GBK("密码")), before + ellipsis);
    // Hidden first, then cut: a password past the limit is hidden all the same.
    const AnsiString detail = FailureDetail(AnsiString(kMaxFailureDetail - 12, 'x') + ";Password=0123456789");
    EXPECT_EQ(detail.find("0123"), AnsiString::npos) << detail;
}

}
