#include "skin/SkinPath.h"

#include "skin/SkinFiles.h"
#include "skin/StyleFile.h"
#include "toolkit/ProgramFile.h"

std::string SkinRoot() {
    // UTF-8 on every system (on Windows string() would give the ANSI code page).
    const std::u8string folder = ProgramFile().parent_path().u8string();
    std::string root(folder.begin(), folder.end());
    // A program in a drive's or the file system's root has a folder that ends in one already.
    if (root.empty() || root.back() != kSkinSeparator)
        root += kSkinSeparator;
    return root;
}

std::string GetSkinPathFrom(const std::string& root) {
    std::string style = ReadSelectStyle(root + SkinFiles::StyleFile);
    return root + SkinFiles::ImagesFolder + kSkinSeparator + style + kSkinSeparator;
}

std::string GetSkinPath() {
    return GetSkinPathFrom(SkinRoot());
}
