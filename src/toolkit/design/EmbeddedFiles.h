#pragma once
#include <cstddef>
#include <span>
#include <string_view>

// Files built into the library by pe_embed (cmake/Embed.cmake): form designs and their pictures,
// looked up by file name without directories, ignoring ASCII case.
struct TEmbeddedFile {
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;

    std::string_view Text() const { return {reinterpret_cast<const char*>(Data), Size}; }
};

// Called by the generated sources at start-up. The files must outlive the program (they are
// static data). A name registered already keeps its first file; the build refuses duplicates.
void RegisterEmbeddedFiles(std::span<const TEmbeddedFile> files);

// The file of that name, or nullptr.
const TEmbeddedFile* FindEmbeddedFile(std::string_view name);
