/*
 * Windows file helpers for UTF-8 paths: each converts the path to UTF-16, calls the wide API, and
 * turns errors into a fallback or a reason string.
 */
#include "text/FileSystem.h"

#include "text/win32/WideText.h"

#include <windows.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string AbsolutePath(const std::string& path) {
    const std::wstring name = Utf8ToWide(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(name.c_str(), DWORD(full.size()), full.data(), nullptr);
        // On failure the path comes back unchanged.
        if (length == 0)
            return path;
        // GetFullPathNameW returns the length without the terminator when the result fits, and
        // otherwise the size needed with it; the loop grows to that size and tries again.
        if (length < full.size()) {
            full.resize(length);
            return WideToUtf8(full);
        }
        full.resize(length);
    }
}

TFileStatus FileStatus(const std::string& path) {
    struct _stat64 info {};
    if (_wstat64(Utf8ToWide(path).c_str(), &info) != 0) {
        // Only a missing file or path component counts as Missing; any other error is Unreadable,
        // with its message.
        if (errno == ENOENT || errno == ENOTDIR)
            return {TFileType::Missing, {}};
        return {TFileType::Unreadable, std::strerror(errno)};
    }
    if (info.st_mode & _S_IFDIR)
        return {TFileType::Folder, {}};
    return {(info.st_mode & _S_IFMT) == _S_IFREG ? TFileType::Regular : TFileType::Other, {}};
}

bool ReadFileStart(const std::string& path, std::size_t count, std::string& bytes, std::string& reason) {
    std::FILE* file = _wfopen(Utf8ToWide(path).c_str(), L"rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.assign(count, '\0');
    const std::size_t done = std::fread(bytes.data(), 1, count, file);
    // errno is read before fclose can change it; a short read at end of file is not a failure, and
    // bytes are cut to what was read.
    const bool failed = std::ferror(file) != 0;
    if (failed)
        reason = std::strerror(errno);
    std::fclose(file);
    bytes.resize(done);
    return !failed;
}
