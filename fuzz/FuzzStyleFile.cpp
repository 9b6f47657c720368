#include "skin/SkinFiles.h"
#include "skin/SkinPath.h"
#include "text/Exception.h"
#include "FuzzCheck.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A skin folder of this process's own, holding the style file under test; a plain array, so
// that it outlives the exit handler that removes the folder.
char g_folder[] = "/tmp/fuzz-skin-XXXXXX";

std::string SkinFolder() {
    static const bool created = [] {
        FUZZ_CHECK(mkdtemp(g_folder) != nullptr);
        std::atexit([] {
            unlink((std::string(g_folder) + "/" + SkinFiles::StyleFile).c_str());
            rmdir(g_folder);
        });
        return true;
    }();
    (void)created;
    return std::string(g_folder) + "/";
}

}

// Any style file gives a style folder under the skin's Images folder, or throws Exception.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string root = SkinFolder();
    {
        std::ofstream file(root + SkinFiles::StyleFile, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
        FUZZ_CHECK(file.good());
    }
    try {
        const std::string path = GetSkinPathFrom(root);
        const std::string images = root + SkinFiles::ImagesFolder + "/";
        FUZZ_CHECK(path.compare(0, images.size(), images) == 0);
        FUZZ_CHECK(path.back() == '/');
    } catch (const Exception&) {
    }
    return 0;
}
