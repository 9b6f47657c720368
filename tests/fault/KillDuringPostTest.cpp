// A host killed at each write and sync of the post: afterwards the database is whole and the
// user's row holds the old password or the new one, never anything in between.
#include "FaultCall.h"
#include "FaultDatabase.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Runs the posting child with the kill shim set to stop it before write or sync number `step`;
// returns its wait status.
int RunPostChild(const TestDatabase& database, int step) {
    const pid_t child = fork();
    if (child == 0) {
        const std::string folder = database.Folder().string() + "/";
        const std::string at = std::to_string(step);
        setenv("LD_PRELOAD", FAULT_KILL_SHIM, 1);
        setenv("PE_KILL_FOLDER", folder.c_str(), 1);
        setenv("PE_KILL_AT", at.c_str(), 1);
        // A sanitizer build wants its runtime first; the shim comes before it here on purpose.
        setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
        const std::string connection = database.ConnectionString();
        execl(FAULT_POST_CHILD, FAULT_POST_CHILD, connection.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(KillDuringPost, EveryWriteAndSyncLeavesTheOldOrTheNewPasswordAndAWholeFile) {
    int killed = 0;
    for (int step = 1; step < 200; ++step) {
        SCOPED_TRACE("killed before write or sync " + std::to_string(step));
        TestDatabase database(kAccountsSql);
        const int status = RunPostChild(database, step);
        EXPECT_EQ(IntegrityOf(database), "ok");
        EXPECT_EQ(database.Scalar("SELECT count(*) FROM S014"), "1");
        const std::string stored = StoredPassword(database);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
            EXPECT_TRUE(stored == "OLD" || stored_password::DecodeAsciiPassword(stored) == FaultCall::Password)
                << stored;
            continue;
        }
        // The child got through every write: the change is whole.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_EQ(stored_password::DecodeAsciiPassword(stored), FaultCall::Password);
        break;
    }
    // A rollback journal's post writes the journal, syncs it, writes the page and syncs again.
    EXPECT_GE(killed, 4);
    RecordProperty("KilledRuns", killed);
    std::printf("killed at %d writes and syncs of the post\n", killed);
}

}
