// One host call on the headless desktop, from the call to the dialog's first presented frame:
// design reading, skin loading, the first paint and present.
#include "plugin/RunPasswordDialog.h"
#include "support/TestDriver.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Starts from a fresh SQLite file holding table S014 with one row: 'lina' in its first column and
// empty strings in the other three. 'lina' is the user code the benchmark passes.
std::string MakeDatabase() {
    std::string path = (std::filesystem::temp_directory_path() / "pe-bench-execute.db").string();
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014008 TEXT, S014009 TEXT);"
                     "INSERT INTO S014 VALUES ('lina', '', '', '');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

void BM_ExecuteToFirstFrame(benchmark::State& state) {
    TestDriver driver;
    // The connection string has Jet OLEDB form, but its Data Source is the SQLite file just made.
    const std::string connection = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + MakeDatabase();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        Clock::time_point shown;
        // The handler stamps the time the modal form reaches it, then clicks xImgNo on it so
        // RunPasswordDialog can return and the next iteration can start.
        driver.OnNextModal([&](TCustomForm&) {
            shown = Clock::now();
            driver.Click("xImgNo");
        });
        RunPasswordDialog(0, connection, "lina", "");
        // Only start-to-shown is reported, so closing the dialog is not counted; UseManualTime
        // makes the benchmark take these values.
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
}
BENCHMARK(BM_ExecuteToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}
