/*
 * Keeps one process-wide table from NameKey-normalised file names to registered embedded files;
 * registration and lookup both key through NameKey, so names match whenever NameKey maps them
 * alike.
 */
#include "toolkit/design/EmbeddedFiles.h"

#include "toolkit/design/DesignNames.h"

#include <map>
#include <string>

namespace {

// Function-local so that registrations running during static initialisation find it built.
std::map<std::string, const TEmbeddedFile*>& Table() {
    static std::map<std::string, const TEmbeddedFile*> table;
    return table;
}

}

void RegisterEmbeddedFiles(std::span<const TEmbeddedFile> files) {
    for (const TEmbeddedFile& file : files)
        Table().emplace(NameKey(file.Name), &file);
}

const TEmbeddedFile* FindEmbeddedFile(std::string_view name) {
    const auto found = Table().find(NameKey(name));
    return found == Table().end() ? nullptr : found->second;
}
