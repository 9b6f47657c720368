/*
 * Builds the toolkit's file and picture errors with GBK messages and reads files under byte
 * limits. ReadRegularFile reads a file whole; TPictureFileSource serves a decoder piece by piece,
 * checking the size both when opened and as the read total grows.
 */
#include "graphics/GraphicFiles.h"

#include "graphics/GraphicsErrors.h"
#include "text/AnsiString.h"
#include "text/FileSystem.h"

void ThrowOpenError(const std::string& path, const std::string& reason) {
    // The message is assembled in UTF-8 with the absolute path, then converted to GBK for the
    // exception.
    throw EFOpenError(Utf8ToGbk("Cannot open file \"" + AbsolutePath(path) + "\". " + reason));
}

void ThrowCreateError(const std::string& path, const std::string& reason) {
    throw EFCreateError(Utf8ToGbk("Cannot create file \"" + AbsolutePath(path) + "\". " + reason));
}

std::optional<std::vector<unsigned char>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
    TRegularFile file(path);
    // Refused from the size at opening, before any byte is read or allocated.
    if (file.Size() > maxBytes)
        return std::nullopt;
    std::vector<unsigned char> data;
    data.reserve(std::size_t(file.Size()));
    // Read in 64 KiB pieces from a stack buffer until ReadSome reports the end.
    unsigned char chunk[65536];
    while (const std::size_t n = file.ReadSome(chunk, sizeof chunk)) {
        // A file that grows while it is read is held to the same limit.
        if (data.size() + n > maxBytes)
            return std::nullopt;
        data.insert(data.end(), chunk, chunk + n);
    }
    return data;
}

TPictureFileSource::TPictureFileSource(const std::string& path, const char* format)
    : m_path(path), m_format(format), m_file(path) {
    // Checked at construction, so an oversized file is refused before the decoder reads anything.
    if (m_file.Size() > kMaxPictureFileBytes)
        ThrowTooLarge();
}

std::size_t TPictureFileSource::Read(unsigned char* buffer, std::size_t size) {
    std::size_t count = 0;
    // Keeps reading until the buffer is full or the file ends, so a short count means end of file.
    while (count < size) {
        const std::size_t n = m_file.ReadSome(buffer + count, size - count);
        if (n == 0)
            break;
        count += n;
    }
    m_read += count;
    // The running total also catches a file that grew past the limit after it was opened.
    if (m_read > kMaxPictureFileBytes)
        ThrowTooLarge();
    return count;
}

void TPictureFileSource::ThrowTooLarge() const {
    ThrowInvalidImage(m_format, AbsolutePath(m_path),
                      "the file is larger than " + std::to_string(kMaxPictureFileBytes >> 20) + " MiB");
}

bool ImageSizeAllowed(long long width, long long height) {
    // Both sides are checked before multiplying, so the product is at most 16384 x 16384 and
    // cannot overflow.
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

void ThrowInvalidImage(const char* format, const std::string& name, const std::string& reason) {
    throw EInvalidGraphic(Utf8ToGbk(std::string("Cannot load ") + format + " image \"" + name + "\": " + reason));
}
