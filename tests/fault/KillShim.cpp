// Preloaded into a child that posts a password change: counts the writes and syncs on files
// under $PE_KILL_FOLDER and kills the process with SIGKILL just before the $PE_KILL_AT-th one,
// as a power cut or a killed host would stop it.
#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool UnderFolder(int fd) {
    const char* folder = std::getenv("PE_KILL_FOLDER");
    if (!folder || !*folder)
        return false;
    char link[64];
    char target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length < 0)
        return false;
    target[length] = '\0';
    return std::strncmp(target, folder, std::strlen(folder)) == 0;
}

// Counts a step on `fd` and dies when it is the chosen one.
void Step(int fd) {
    static long count = 0;
    const char* at = std::getenv("PE_KILL_AT");
    if (!at || !UnderFolder(fd))
        return;
    if (++count == std::atol(at))
        raise(SIGKILL);
}

template <class Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    Step(fd);
    static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return next(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    Step(fd);
    static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return next(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    Step(fd);
    static auto next = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return next(fd, data, size, offset);
}

int fsync(int fd) {
    Step(fd);
    static auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

int fdatasync(int fd) {
    Step(fd);
    static auto next = Next<int (*)(int)>("fdatasync");
    return next(fd);
}

}
