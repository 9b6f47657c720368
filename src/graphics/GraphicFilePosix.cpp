#include "graphics/GraphicFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int Get() const { return m_fd; }
    // Closes now, reporting the error close() may give for buffered writes.
    bool Close() {
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

}

std::optional<std::vector<unsigned char>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0)
        ThrowOpenError(path, std::strerror(errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowOpenError(path, std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        ThrowOpenError(path, std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode))
        ThrowOpenError(path, "Not a regular file");
    if (std::uint64_t(info.st_size) > maxBytes)
        return std::nullopt;

    std::vector<unsigned char> data;
    data.reserve(std::size_t(info.st_size));
    unsigned char chunk[65536];
    for (;;) {
        ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowOpenError(path, std::strerror(errno));
        if (n == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (data.size() + std::size_t(n) > maxBytes)
            return std::nullopt;
        data.insert(data.end(), chunk, chunk + n);
    }
    return data;
}

void WriteGraphicFile(const std::string& path, const std::vector<unsigned char>& data) {
    std::string temporary = path + ".XXXXXX";
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.Get() < 0)
        ThrowCreateError(path, std::strerror(errno));
    std::size_t written = 0;
    while (written < data.size()) {
        ssize_t n = ::write(file.Get(), data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int error = errno;
            ::unlink(temporary.c_str());
            ThrowCreateError(path, std::strerror(error));
        }
        written += std::size_t(n);
    }
    // mkstemp creates the file private to the owner; give it the usual permissions.
    ::fchmod(file.Get(), 0644);
    if (!file.Close() || std::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        ThrowCreateError(path, std::strerror(error));
    }
}
