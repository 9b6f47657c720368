#include "toolkit/ProgramFile.h"

#include "text/AnsiString.h"
#include "text/Exception.h"

std::filesystem::path ProgramFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw Exception(Utf8ToGbk("Cannot find the program's folder: " + error.message()));
    return file;
}
