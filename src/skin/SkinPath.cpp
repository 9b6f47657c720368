#include "skin/SkinPath.h"

#include "skin/SkinFiles.h"
#include "skin/StyleFile.h"
#include "toolkit/ProgramFile.h"

std::string SkinRoot() {
    // UTF-8 on every system (on Windows string() would give the ANSI code page).
    const std::u8string folder = ProgramFile().parent_path().u8string();
    return std::string(folder.begin(), folder.end()) + "/";
}

std::string GetSkinPathFrom(const std::string& root) {
    std::string style = ReadSelectStyle(root + SkinFiles::StyleFile);
    return root + SkinFiles::ImagesFolder + "/" + style + "/";
}

std::string GetSkinPath() {
    return GetSkinPathFrom(SkinRoot());
}
