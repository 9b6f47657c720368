// The ODBC engine on a desktop driver that answers little: a read-only Access driver on a real
// Jet 4 file (PE_ACCESS_ODBC_DRIVER, PE_JET_FIXTURE). It describes no column's table, takes no
// transaction and writes nothing.
#include "db/EDatabaseError.h"
#include "db/odbc/TOdbcEngine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void ExpectFailure(const std::function<void()>& action, const AnsiString& text) {
    try {
        action();
        ADD_FAILURE() << "no failure";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find(text), std::string::npos) << GbkToUtf8(e.Message());
    }
}

TEST(OdbcAccessDriverTest, ReadsAPlainSelectOfOneTableAndWritesNothingWithoutATransaction) {
    const char* driver = std::getenv("PE_ACCESS_ODBC_DRIVER");
    if (!driver)
        GTEST_SKIP() << "no Access ODBC driver for this build";
#ifdef __SANITIZE_ADDRESS__
    // The driver manager's wide SQLGetInfo reads past its own copy of this driver's answer.
    GTEST_SKIP() << "unixODBC overreads the Access driver's SQLGetInfo answer under AddressSanitizer";
#endif
    const fs::path folder = MakeTempFolder("pe-jet-");
    const fs::path jet = folder / "S014.mdb";
    fs::copy_file(std::getenv("PE_JET_FIXTURE"), jet);
    const std::string before = ReadFile(jet);

    // The driver reads its keywords in capitals only: the engine gets its string as it is.
    TOdbcEngine engine("Driver=" + std::string(driver) + ";DBQ=" + jet.string(), false, 1000);
    TFetchedRow row = engine.FetchFirstRow("Select * from S014", {});
    ASSERT_TRUE(row.Found);
    EXPECT_EQ(row.Location.Table, "S014");
    ASSERT_EQ(row.Columns.size(), 4u);
    EXPECT_EQ(row.Columns[1].BaseName, "S014002");
    EXPECT_EQ(row.Values[0]->View(), "system");
    EXPECT_EQ(row.Values[1]->View(), "F6");

    // The table comes from the text, so the row could be written; the write is refused before
    // anything reaches the driver.
    std::vector<TOriginalValue> original;
    for (std::size_t i = 0; i < row.Columns.size(); ++i)
        original.emplace_back(row.Columns[i].BaseName,
                              row.Values[i] ? std::optional(row.Values[i]->View()) : std::nullopt);
    std::vector<TFieldChange> changes;
    changes.emplace_back("S014002", "new");
    ExpectFailure([&] { engine.UpdateRow(row.Location, original, changes, [] { return true; }); },
                  GBK("不支持事务"));

    // Without a transaction to undo it, a text that may write is not run at all.
    ExpectFailure([&] { engine.FetchFirstRow("Select * into S016 from S014", {}); },
                  GBK("不支持事务"));

    EXPECT_TRUE(ReadFile(jet) == before) << "the Jet file changed";
    fs::remove_all(folder);
}

}  // namespace
