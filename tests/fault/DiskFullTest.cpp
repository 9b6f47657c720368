// A disk that is full when OK is pressed: the update fails whole, and once there is room again
// a second OK changes the password.
#include "FaultCall.h"
#include "FaultDatabase.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A small tmpfs of the test's own, mounted on a folder of the database's.
class TSmallDisk {
public:
    // Makes the folder and mounts a 256 KiB tmpfs on it. A failed mount does not throw: the errno
    // text is kept in m_error, and the test reads it through Error() to skip.
    explicit TSmallDisk(const fs::path& at) : m_at(at) {
        fs::create_directory(m_at);
        if (mount("tmpfs", m_at.c_str(), "tmpfs", 0, "size=256k") != 0)
            m_error = std::strerror(errno);
    }
    // Unmounts only what was mounted. MNT_DETACH lets the unmount go through even while a file on
    // the tmpfs is still open.
    ~TSmallDisk() {
        if (m_error.empty())
            umount2(m_at.c_str(), MNT_DETACH);
    }
    const std::string& Error() const { return m_error; }

    // Writes a file that takes every free byte left.
    void Fill(const fs::path& filler) {
        std::ofstream file(filler, std::ios::binary);
        const std::string block(4096, 'f');
        // The loop ends at the first write or flush that fails. Flushing each 4096-byte block
        // pushes it to the tmpfs, so running out of room shows up here and not in the stream's
        // buffer.
        while (file.write(block.data(), std::streamsize(block.size())))
            file.flush();
    }

private:
    fs::path m_at;
    std::string m_error;
};

TEST(DiskFull, TheUpdateFailsWholeAndSucceedsOnceThereIsRoom) {
    TestDatabase folder;
    TSmallDisk disk(folder.Folder() / "disk");
    if (!disk.Error().empty())
        GTEST_SKIP() << "cannot mount a small tmpfs (" << disk.Error() << "); mounting needs root";
    const fs::path path = folder.Folder() / "disk" / "full.db";
    const fs::path filler = folder.Folder() / "disk" / "filler";
    {
        TestDatabase source(kAccountsSql);
        fs::copy_file(source.Path(), path);
    }
    disk.Fill(filler);
    const std::string connection = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path.string();

    FaultCall call;
    std::string storedWhileFull;
    // The first OK meets a full disk. Before the second, the file's bytes are kept to check that
    // "OLD" survived, and the filler is removed to make room.
    const auto messages = call.Run(connection, {
        nullptr,
        [&] {
            storedWhileFull = FileBytes(path);
            fs::remove(filler);
        },
    });

    EXPECT_EQ(messages, (std::vector<std::string>{kUpdateFailed, kChanged}));
    EXPECT_NE(storedWhileFull.find("OLD"), std::string::npos) << "the old password stays while the disk is full";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The integrity_check subquery gives its verdict in the same row as the stored password, so
    // one step reads both.
    sqlite3_prepare_v2(db, "SELECT S014002, (SELECT integrity_check FROM pragma_integrity_check) FROM S014", -1,
                       &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(stored_password::DecodeAsciiPassword(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
              FaultCall::Password);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)), "ok");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

}
