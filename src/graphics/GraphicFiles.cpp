#include "graphics/GraphicFiles.h"

#include "graphics/GraphicsErrors.h"
#include "text/AnsiString.h"
#include "text/FileSystem.h"

void ThrowOpenError(const std::string& path, const std::string& reason) {
    throw EFOpenError(Utf8ToGbk("Cannot open file \"" + AbsolutePath(path) + "\". " + reason));
}

void ThrowCreateError(const std::string& path, const std::string& reason) {
    throw EFCreateError(Utf8ToGbk("Cannot create file \"" + AbsolutePath(path) + "\". " + reason));
}

std::vector<unsigned char> ReadPictureFile(const std::string& path, const char* format) {
    auto data = ReadRegularFile(path, kMaxPictureFileBytes);
    if (!data)
        ThrowInvalidImage(format, AbsolutePath(path), "the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MiB");
    return std::move(*data);
}

bool ImageSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

void ThrowInvalidImage(const char* format, const std::string& name, const std::string& reason) {
    throw EInvalidGraphic(Utf8ToGbk(std::string("Cannot load ") + format + " image \"" + name + "\": " + reason));
}
