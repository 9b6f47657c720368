#include "db/sqlite/RegularFileVfs.h"

#if defined(PE_SQLITE_STATIC)
#include "db/sqlite/WipingAllocator.h"
#endif

#include <sqlite3.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>

namespace {

constexpr const char* kName = "pe-regular-files";

// Whether `path` (UTF-8) is seen to be something other than a regular file. The check opens the
// path without blocking and asks the open handle what it is. A path that cannot be opened this
// way is left to the default VFS, which reports why (or creates a missing file).
bool NotRegularFile(const char* path) {
#if defined(_WIN32)
    const int length = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    std::wstring name(std::size_t(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path, -1, name.data(), length);
    // No access asked: opening a device or a pipe this way neither reads nor waits.
    const HANDLE file = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                         !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(file);
    return !regular;
#else
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return !regular;
#endif
}

sqlite3_vfs* g_default = nullptr;

int OpenRegularFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // A file that cannot be opened leaves its methods unset; SQLite then does not close it.
    file->pMethods = nullptr;
    if (name && NotRegularFile(name))
        return SQLITE_CANTOPEN;
    return g_default->xOpen(g_default, name, file, flags, outFlags);
}

sqlite3_vfs* Register() {
#if defined(PE_SQLITE_STATIC)
    // The first call into SQLite: its allocator can still be chosen.
    InstallWipingAllocator();
#endif
    g_default = sqlite3_vfs_find(nullptr);
    if (!g_default)
        return nullptr;
    // Every other method is the default VFS's own and finds what it needs (its app data, path
    // length) in the copy.
    static sqlite3_vfs vfs = *g_default;
    vfs.pNext = nullptr;
    vfs.zName = kName;
    vfs.xOpen = OpenRegularFile;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? &vfs : nullptr;
}

}

const char* RegularFileVfsName() {
    static sqlite3_vfs* const vfs = Register();
    return vfs ? kName : nullptr;
}
