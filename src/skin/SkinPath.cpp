#include "skin/SkinPath.h"

#include "skin/SkinFiles.h"
#include "skin/StyleFile.h"
#include "text/FileSystem.h"
#include "toolkit/ProgramFile.h"

std::string SkinRoot() {
    std::string root(FolderPart(ProgramFile()));
    // A program in a drive's or the file system's root has a folder that ends in one already.
    if (root.empty() || root.back() != kPathSeparator)
        root += kPathSeparator;
    return root;
}

std::string GetSkinPathFrom(const std::string& root) {
    std::string style = ReadSelectStyle(root + SkinFiles::StyleFile);
    return root + SkinFiles::ImagesFolder + kPathSeparator + style + kPathSeparator;
}

std::string GetSkinPath() {
    return GetSkinPathFrom(SkinRoot());
}
