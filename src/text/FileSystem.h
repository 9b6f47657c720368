#pragma once
#include <string>
#include <string_view>

// Files named by UTF-8 paths, asked of the system with its plain calls (stat, open, the wide
// Windows calls): no stream or path classes, whose locale machinery would triple the size of a
// statically linked library.

// The system's path separator ("\" on Windows, "/" elsewhere).
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The last step of `path`: what follows its last separator ("/" and, on Windows, "\" too).
std::string_view FileNamePart(std::string_view path);
// Everything before the last separator of `path`, without it; empty when there is none.
std::string_view FolderPart(std::string_view path);
// The file name's extension with its dot (".png"), or empty: a name that starts with its only
// dot (".profile"), "." and ".." have none.
std::string_view FileExtension(std::string_view path);
// The file name without its extension.
std::string_view FileStem(std::string_view path);

// `path` made absolute against the working directory, without "." steps, without ".." steps
// where a folder precedes them and without doubled separators; the file need not exist. When
// the working directory cannot be told, `path` as it is.
std::string AbsolutePath(const std::string& path);

// What a path names, following symbolic links.
enum class TFileType { Missing, Folder, Regular, Other, Unreadable };
struct TFileStatus {
    TFileType type;
    // The system's reason (UTF-8) when the type is Unreadable.
    std::string reason;
};
TFileStatus FileStatus(const std::string& path);

// Up to `count` first bytes of a file into `bytes`; false with the system's reason in `reason`
// when it cannot be opened or read. Opened without blocking: call it for regular files only.
bool ReadFileStart(const std::string& path, std::size_t count, std::string& bytes, std::string& reason);
