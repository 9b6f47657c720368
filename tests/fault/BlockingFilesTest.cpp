// Files whose opening would block the call (a FIFO where SQLite keeps its journal, its
// write-ahead log or its shared-memory index, as the skin's style file or as one of its
// pictures) are refused as they are opened: the user sees the failure message or the skin's
// failure path, and nothing is written.
#include "FaultCall.h"
#include "FaultDatabase.h"
#include "controls/TLabel.h"
#include "skin/SkinFiles.h"
#include "skin/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

bool IsFifo(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

TEST(BlockingFiles, AFifoBesideTheDatabaseFailsTheCallAndNothingIsWritten) {
    const struct {
        const char* suffix;
        bool wal;
    } rows[] = {{"-journal", false}, {"-wal", true}, {"-shm", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.suffix);
        TestDatabase database(kAccountsSql);
        if (row.wal)
            database.Exec("PRAGMA journal_mode=WAL");
        const std::string before = FileBytes(database.Path());
        const std::string fifo = database.Path() + row.suffix;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

        FaultCall call;
        const auto messages = call.Run(database.ConnectionString(), {nullptr});
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(kCallFailed, 0), 0u) << messages[0];
        EXPECT_TRUE(FileBytes(database.Path()) == before) << "the database file is left as it was";
        EXPECT_TRUE(IsFifo(fifo)) << "the FIFO is left as it was";
        fs::remove(fifo);
        EXPECT_EQ(StoredPassword(database), "OLD");
    }
}

// The skin lies beside the test program, where every test of this program finds it: each case
// breaks a copy of it and the original is laid back afterwards.
class SkinFailure : public ::testing::Test {
protected:
    void TearDown() override {
        fs::copy(std::string(PE_SOURCE_DIR) + "/skins", SkinRoot(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
};

TEST_F(SkinFailure, AFifoAsTheStyleFileOrAPictureTakesTheSkinsFailurePathAndTheDialogStillOpens) {
    const struct {
        const char* name;
        std::string (*fifo)(const SkinBesideProgram&);
        // The frame's error box shows it; the dialog's banner and bar swallow their failures.
        bool errorBox;
    } rows[] = {
        {"style file", [](const SkinBesideProgram& s) { return s.StyleFile(); }, true},
        {"frame picture", [](const SkinBesideProgram& s) { return s.Folder() + SkinFiles::FrameTop; }, true},
        {"banner picture", [](const SkinBesideProgram& s) { return s.Folder() + SkinFiles::BannerIcon; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SkinBesideProgram skin;
        const std::string fifo = row.fifo(skin);
        SkinBesideProgram::MakeFifo(fifo);
        TestDatabase database(kAccountsSql);

        TestDriver driver;
        std::string error;
        bool dialogOpened = false;
        auto cancelDialog = [&](TCustomForm& form) {
            dialogOpened = std::string(form.ClassName()) == "TfrmEditPassord";
            driver.Click("xImgNo");
        };
        if (row.errorBox) {
            driver.OnNextModal([&](TCustomForm& box) {
                error = GbkToUtf8(static_cast<TLabel&>(TestDriver::Find(box, "lblMessage")).Caption());
                driver.Click("btnOK");
                driver.OnNextModal(cancelDialog);
            });
        } else {
            driver.OnNextModal(cancelDialog);
        }
        RunPasswordDialog(0, database.ConnectionString(), FaultCall::User, "");

        EXPECT_TRUE(dialogOpened);
        EXPECT_EQ(error, row.errorBox ? "Cannot open file \"" + fifo + "\". Not a regular file" : "");
        EXPECT_FALSE(driver.StepsLeft());
        EXPECT_TRUE(IsFifo(fifo));
        EXPECT_EQ(StoredPassword(database), "OLD");
    }
}

}
