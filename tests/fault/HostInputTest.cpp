// What the host hands over, taken from outside: texts of any length and bytes.
#include "FaultCall.h"
#include "FaultDatabase.h"
#include "plugin/FailureDetail.h"

#include <gtest/gtest.h>

namespace {

// Two connection strings that cannot be opened. One puts 4 << 20 = 4,194,304 'd' characters into
// the data source path before the password. The other hides the password inside the quoted path.
// Each must still give a message that starts with kCallFailed, leaves out the password and stays
// inside the work area from top to bottom.
TEST(HostInput, AHugeConnectionStringGivesAShortMessageInsideTheWorkAreaWithoutItsPassword) {
    TestDriver driver;
    const TRect workArea = driver.Platform().WorkArea();
    const std::string huge = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/missing/" + std::string(4 << 20, 'd') +
                             "\";Password=Sesame-42";
    const std::string hiddenInside = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/missing/db;Password=Sesame-42\"";
    for (const std::string& connection : {huge, hiddenInside}) {
        std::string message;
        TRect bounds;
        driver.OnNextModal([&](TCustomForm& form) {
            message = ShownMessage(form);
            bounds = form.BoundsRect();
            driver.Click("btnOK");
        });
        RunPasswordDialog(0, connection, "lina", "");
        EXPECT_EQ(message.rfind(kCallFailed, 0), 0u) << message.substr(0, 200);
        // The length is counted in GBK bytes with the line breaks dropped. The bound is then the
        // prefix, at most kMaxFailureDetail bytes of detail and one ellipsis, however the text was
        // wrapped.
        std::string unwrapped;
        for (char c : Utf8ToGbk(message)) {
            if (c != '\r' && c != '\n')
                unwrapped += c;
        }
        EXPECT_LE(unwrapped.size(), Utf8ToGbk(kCallFailed).size() + kMaxFailureDetail + GBK("…").size());
        EXPECT_EQ(message.find("Sesame"), std::string::npos) << message;
        EXPECT_GE(bounds.Top, workArea.Top);
        EXPECT_LE(bounds.Bottom, workArea.Bottom);
    }
}

TEST(HostInput, ANulInTheUserCodeEndsTheCode) {
    TestDatabase database(kAccountsSql);
    FaultCall call;
    // The AnsiString keeps all 8 bytes, including the NUL and "zzz". Success on row 'lina' shows
    // the code stops at the NUL. The one null attempt means nothing runs before the first OK.
    const auto messages = call.Run(database.ConnectionString(), {nullptr}, false, AnsiString("lina\0zzz", 8));
    EXPECT_EQ(messages, std::vector<std::string>{kChanged});
    EXPECT_EQ(stored_password::DecodeAsciiPassword(StoredPassword(database)), FaultCall::Password);
}

}
