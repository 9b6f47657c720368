#include "skin/SkinPath.h"

#include "skin/SkinFiles.h"
#include "skin/StyleFile.h"
#include "toolkit/ProgramFile.h"

std::string SkinRoot() {
    return ProgramFile().parent_path().string() + "/";
}

std::string GetSkinPathFrom(const std::string& root) {
    std::string style = ReadSelectStyle(root + SkinFiles::StyleFile);
    return root + SkinFiles::ImagesFolder + "/" + style + "/";
}

std::string GetSkinPath() {
    return GetSkinPathFrom(SkinRoot());
}
