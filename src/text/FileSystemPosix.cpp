/*
 * Implements the path and file queries with POSIX calls. AbsolutePath joins a relative path to the
 * working directory and normalises the text without touching the file. FileStatus classifies
 * through stat, and ReadFileStart reads through a raw descriptor.
 */
#include "text/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string WorkingDirectory() {
    std::string buffer(256, '\0');
    for (;;) {
        // getcwd fails with ERANGE while the buffer is too short, so the size doubles from 256
        // until it fits. Any other error gives an empty string, which AbsolutePath treats as
        // unknown.
        if (::getcwd(buffer.data(), buffer.size()))
            return buffer.c_str();
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
    std::string joined = path;
    if (path.empty() || path[0] != '/') {
        const std::string folder = WorkingDirectory();
        if (folder.empty())
            return path;
        joined = folder + "/" + path;
    }
    std::vector<std::string_view> steps;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('/'), rest.size());
        const std::string_view step = rest.substr(0, end);
        // find gives npos for the last step, and both mins clamp it so that step is still taken
        // and rest ends empty.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (step.empty() || step == ".")
            continue;
        // Example: working directory /home/u and "../x/./y" give /home/x/y.
        if (step == "..") {
            // ".." of the root is the root.
            if (!steps.empty())
                steps.pop_back();
            continue;
        }
        steps.push_back(step);
    }
    std::string normal;
    for (std::string_view step : steps)
        normal.append("/").append(step);
    return normal.empty() ? "/" : normal;
}

TFileStatus FileStatus(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR, a file used as a folder within the path, also counts as missing.
        if (errno == ENOENT || errno == ENOTDIR)
            return {TFileType::Missing, {}};
        return {TFileType::Unreadable, std::strerror(errno)};
    }
    if (S_ISDIR(info.st_mode))
        return {TFileType::Folder, {}};
    return {S_ISREG(info.st_mode) ? TFileType::Regular : TFileType::Other, {}};
}

bool ReadFileStart(const std::string& path, std::size_t count, std::string& bytes, std::string& reason) {
    // O_NONBLOCK keeps open from waiting on a FIFO.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.assign(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, bytes.data() + done, count - done);
        // An interrupted read is retried. A read of 0 means end of file, and the string is then
        // cut to the bytes actually read.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
    bytes.resize(done);
    return true;
}
