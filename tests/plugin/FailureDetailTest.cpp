#include "plugin/FailureDetail.h"

#include <gtest/gtest.h>

namespace {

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
