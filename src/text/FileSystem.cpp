/*
 * Splits a path into folder, file name, stem and extension as views into the caller's string,
 * using its last separator and the name's last dot.
 */
#include "text/FileSystem.h"

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    // Windows accepts both slashes.
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

std::size_t LastSeparator(std::string_view path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]))
            return i - 1;
    return std::string_view::npos;
}

// Where the extension of a file name starts, or its end when it has none.
std::size_t ExtensionStart(std::string_view name) {
    if (name == "." || name == "..")
        return name.size();
    const std::size_t dot = name.rfind('.');
    // A dot at position 0 starts no extension, so ".profile" keeps its whole name as stem, while
    // "a.tar.gz" gives ".gz".
    return dot == std::string_view::npos || dot == 0 ? name.size() : dot;
}

}  // namespace

std::string_view FileNamePart(std::string_view path) {
    const std::size_t separator = LastSeparator(path);
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view FolderPart(std::string_view path) {
    const std::size_t separator = LastSeparator(path);
    // A separator at index 0 also gives an empty folder: "/a" yields "".
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator);
}

std::string_view FileExtension(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    return name.substr(ExtensionStart(name));
}

std::string_view FileStem(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    return name.substr(0, ExtensionStart(name));
}
