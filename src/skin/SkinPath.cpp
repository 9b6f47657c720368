#include "skin/SkinPath.h"

#include "skin/SkinFiles.h"
#include "skin/StyleFile.h"
#include "text/AnsiString.h"
#include "text/Exception.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

std::string SkinRoot() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            throw Exception(Utf8ToGbk(std::string("Cannot find the program's folder: ") + std::strerror(errno)));
        if (std::size_t(length) < buffer.size()) {
            std::string path(buffer.data(), std::size_t(length));
            return path.substr(0, path.rfind('/') + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string GetSkinPathFrom(const std::string& root) {
    std::string style = ReadSelectStyle(root + SkinFiles::StyleFile);
    return root + SkinFiles::ImagesFolder + "/" + style + "/";
}

std::string GetSkinPath() {
    return GetSkinPathFrom(SkinRoot());
}
