/*
 * Reads regular files and writes whole files on POSIX descriptors. FileDescriptor closes a
 * descriptor on every throw; TRegularFile keeps its descriptor only after it is checked to be a
 * regular file, and WriteGraphicFile writes a temporary beside the target, then renames it over
 * the target.
 */
#include "graphics/GraphicFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Closes its descriptor on destruction unless released or closed first; a negative value means
// none.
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
    // Gives up ownership and leaves -1, so the destructor does nothing.
    int Release() { return std::exchange(m_fd, -1); }
    // Closes now, reporting the error close() may give for buffered writes.
    bool Close() {
        // Cleared before closing so the destructor never closes the same descriptor twice.
        int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

}

TRegularFile::TRegularFile(const std::string& path)
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    : m_path(path), m_handle(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
    if (m_handle < 0)
        ThrowOpenError(path, std::strerror(errno));
    // From here each throw closes the descriptor through the holder.
    FileDescriptor file{int(m_handle)};
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowOpenError(path, std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        ThrowOpenError(path, std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode))
        ThrowOpenError(path, "Not a regular file");
    m_size = std::uint64_t(info.st_size);
    // Ownership passes to the object only after every check has passed.
    m_handle = file.Release();
}

TRegularFile::~TRegularFile() { ::close(int(m_handle)); }

std::size_t TRegularFile::ReadSome(unsigned char* buffer, std::size_t size) {
    for (;;) {
        // Retried when a signal interrupts the read; zero means end of file.
        const ssize_t n = ::read(int(m_handle), buffer, size);
        if (n >= 0)
            return std::size_t(n);
        if (errno != EINTR)
            ThrowOpenError(m_path, std::strerror(errno));
    }
}

void WriteGraphicFile(const std::string& path, const std::vector<unsigned char>& data) {
    // mkstemp replaces the six X's in place; the temporary lives in the target's directory so the
    // rename stays within one filesystem.
    std::string temporary = path + ".XXXXXX";
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.Get() < 0)
        ThrowCreateError(path, std::strerror(errno));
    std::size_t written = 0;
    // write may store fewer bytes than asked, so the loop continues from where it stopped.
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
    // Closing before the rename catches a write error reported only at close, and only a file that
    // closed cleanly replaces the target.
    if (!file.Close() || std::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        ThrowCreateError(path, std::strerror(error));
    }
}
