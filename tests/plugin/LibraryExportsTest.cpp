// The built passwordedit.so as a host sees it: loaded with dlopen, looked at from outside.
#include "plugin/passwordedit.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kLibrary = std::string(PE_BINARY_DIR) + "/host/passwordedit.so";

// Keeps the third field of each line nm prints; lines with fewer fields are skipped. The set is
// empty if nm cannot be started.
std::set<std::string> ExportedSymbols() {
    std::set<std::string> names;
    FILE* pipe = popen(("nm -D --defined-only " + kLibrary).c_str(), "r");
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe)) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
            names.insert(name);
    }
    if (pipe)
        pclose(pipe);
    return names;
}

// /proc/self/task has one entry per thread of this process.
int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

}

TEST(LibraryExports, ExportsExactlyTheTwoEntryPoints) {
    EXPECT_EQ(ExportedSymbols(), (std::set<std::string>{"Execute", "GetPlugFlagNews"}));
}

TEST(LibraryExports, LoadingStartsNoThreadAndNeedsNoDisplay) {
    int threads = ThreadCount();
    // With DISPLAY unset, loading cannot depend on a display being named.
    unsetenv("DISPLAY");
    void* library = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_NE(dlsym(library, "Execute"), nullptr);
}

TEST(LibraryExports, IdentityWritesTwelveBytesAndNothingElse) {
    void* library = dlopen(kLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto getPlugFlagNews = reinterpret_cast<TGetPlugFlagNewsProc>(dlsym(library, "GetPlugFlagNews"));
    ASSERT_NE(getPlugFlagNews, nullptr);

    std::array<unsigned char, 56> record;
    // Every byte starts as 0xFF, so any byte written outside the two fields shows up as a
    // mismatch.
    record.fill(0xFF);
    getPlugFlagNews(reinterpret_cast<TPlugFlagNews*>(record.data()));

    // Each field is a count byte followed by that many characters. The flag takes bytes 0 to 6 and
    // the version bytes 51 to 55, twelve in all.
    const unsigned char flag[] = {0x06, 'G', 'Z', '0', '0', '2', '7'};
    const unsigned char version[] = {0x04, '1', '.', '0', '1'};
    for (std::size_t i = 0; i < record.size(); ++i) {
        unsigned char expected = 0xFF;
        if (i < sizeof flag)
            expected = flag[i];
        else if (i >= 51)
            expected = version[i - 51];
        EXPECT_EQ(record[i], expected) << "byte " << i;
    }
    getPlugFlagNews(nullptr);  // a null record is ignored, not written through
}
