/*
 * Reads and writes graphic files on Windows. TRegularFile opens an existing disk file, checks that
 * it is one, and reports its size. WriteGraphicFile replaces a file's contents by writing a
 * uniquely named temporary beside it and then moving that over the target. Both hold their handles
 * in FileHandle, which closes whatever it still owns on any exit. SystemReason turns each system
 * error code into an English reason, which is passed with the path to the open or create error.
 */
#include "graphics/GraphicFiles.h"

#include "text/win32/WideText.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

namespace {

// Owns one Win32 handle, with INVALID_HANDLE_VALUE meaning none; copying is deleted so only one
// owner can close it.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (Valid())
            CloseHandle(m_handle);
    }
    bool Valid() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }
    // Hands ownership to the caller, after which the destructor closes nothing.
    HANDLE Release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }
    // Closes now, reporting whether the buffered writes reached the file.
    bool Close() {
        // The member is cleared before closing, so the destructor never closes the handle a second
        // time, even when CloseHandle fails.
        HANDLE handle = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE m_handle;
};

// The system's text for an error code, in English, without the trailing line break.
std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer. The length is in wide characters and is zero on failure, when the plain code is
    // reported instead, e.g. "Error 5".
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length ? WideToUtf8(std::wstring_view(text, length)) : "Error " + std::to_string(error);
    LocalFree(text);
    // System messages end in a line break, which is stripped along with any trailing spaces.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

}

TRegularFile::TRegularFile(const std::string& path) : m_path(path) {
    const std::wstring name = Utf8ToWide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // Checked before opening so a directory is refused with this reason rather than the system's
    // access error.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        ThrowOpenError(path, "Is a directory");
    // Sharing read and write lets other processes keep the file open, even for writing, while it
    // is read.
    FileHandle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid())
        ThrowOpenError(path, SystemReason(GetLastError()));
    // A device (CON, NUL, COM1) or a pipe opens too; reading it could wait forever.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        ThrowOpenError(path, "Not a regular file");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size))
        ThrowOpenError(path, SystemReason(GetLastError()));
    m_size = std::uint64_t(size.QuadPart);
    // Released only after every check has passed, so any throw above still closes the handle; from
    // here the destructor owns it.
    m_handle = reinterpret_cast<std::intptr_t>(file.Release());
}

TRegularFile::~TRegularFile() { CloseHandle(reinterpret_cast<HANDLE>(m_handle)); }

std::size_t TRegularFile::ReadSome(unsigned char* buffer, std::size_t size) {
    DWORD read = 0;
    // ReadFile takes a DWORD count, so one call reads at most 2^30 bytes and the caller must call
    // again for the rest; zero means end of file.
    const DWORD wanted = DWORD(std::min<std::size_t>(size, 1u << 30));
    if (!ReadFile(reinterpret_cast<HANDLE>(m_handle), buffer, wanted, &read, nullptr))
        ThrowOpenError(m_path, SystemReason(GetLastError()));
    return read;
}

void WriteGraphicFile(const std::string& path, const std::vector<unsigned char>& data) {
    // The process id and this counter make the temporary name unique across threads and processes,
    // e.g. "a.png.4120.7.tmp"; CREATE_NEW fails rather than reuse an existing file.
    static std::atomic<unsigned> serial{0};
    const std::wstring name = Utf8ToWide(path);
    const std::wstring temporary =
        name + L"." + std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(++serial) + L".tmp";
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.Valid())
        ThrowCreateError(path, SystemReason(GetLastError()));
    std::size_t written = 0;
    while (written < data.size()) {
        DWORD n = 0;
        // Same 2^30-byte cap per call as ReadSome, for the same DWORD reason.
        const DWORD chunk = DWORD(std::min<std::size_t>(data.size() - written, 1u << 30));
        if (!WriteFile(file.Get(), data.data() + written, chunk, &n, nullptr)) {
            const DWORD error = GetLastError();
            // The handle must be closed before the temporary can be deleted.
            file.Close();
            DeleteFileW(temporary.c_str());
            ThrowCreateError(path, SystemReason(error));
        }
        written += n;
    }
    // Close is checked because buffered data can fail to reach the file when it is closed. The
    // target is replaced only after the whole content has been written, so a failure leaves the
    // old file as it was.
    if (!file.Close() || !MoveFileExW(temporary.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Short-circuiting means this is the error of whichever step failed, Close or the move.
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        ThrowCreateError(path, SystemReason(error));
    }
}
