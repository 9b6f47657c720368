#include "graphics/GraphicFiles.h"

#include "graphics/GraphicsErrors.h"
#include "text/AnsiString.h"

#include <filesystem>

void ThrowOpenError(const std::string& path, const std::string& reason) {
    throw EFOpenError(Utf8ToGbk("Cannot open file \"" + FullPath(path) + "\". " + reason));
}

void ThrowCreateError(const std::string& path, const std::string& reason) {
    throw EFCreateError(Utf8ToGbk("Cannot create file \"" + FullPath(path) + "\". " + reason));
}

std::vector<unsigned char> ReadPictureFile(const std::string& path, const char* format) {
    auto data = ReadRegularFile(path, kMaxPictureFileBytes);
    if (!data)
        ThrowInvalidImage(format, FullPath(path), "the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MiB");
    return std::move(*data);
}

bool ImageSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

std::string FullPath(const std::string& path) {
    std::error_code error;
    // Through char8_t, so that the UTF-8 name is read as UTF-8 on Windows too.
    std::filesystem::path full = std::filesystem::absolute(std::u8string(path.begin(), path.end()), error);
    if (error)
        return path;
    const std::u8string utf8 = full.lexically_normal().u8string();
    return std::string(utf8.begin(), utf8.end());
}

void ThrowInvalidImage(const char* format, const std::string& name, const std::string& reason) {
    throw EInvalidGraphic(Utf8ToGbk(std::string("Cannot load ") + format + " image \"" + name + "\": " + reason));
}
