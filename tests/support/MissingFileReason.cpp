/*
 * Gives the system's text for a missing file or folder, so tests can build the exact message a
 * failed open reports.
 */
#include "support/MissingFileReason.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#endif

std::string MissingFileReason(bool folderMissing) {
#ifdef _WIN32
    char* text = nullptr;
    // The system allocates the buffer; asking for US English keeps the text the same on any
    // locale.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        folderMissing ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason(text, length);
    LocalFree(text);
    // Windows message texts end in a line break, which would break exact comparisons.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    return reason;
#else
    (void)folderMissing;
    // POSIX reports ENOENT whether the file or a folder on its path is missing, so folderMissing
    // makes no difference here.
    return std::strerror(ENOENT);
#endif
}
