#pragma once
#include "graphics/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the picture decoders and encoders share: reading files with the toolkit's file errors,
// writing whole files, the size limits, and the decoders' error message.

// The largest picture any decoder accepts, checked before anything is allocated: no side over
// 16384 pixels and no more pixels than 4096 x 4096 (64 MiB decoded).
constexpr long long kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 4096LL * 4096;
// The largest picture file any loader reads, checked before reading.
constexpr std::uint64_t kMaxPictureFileBytes = 64ULL << 20;
bool ImageSizeAllowed(long long width, long long height);

// A regular file open for reading. It is opened without blocking and refused unless it is a
// regular file: a FIFO, a device or a folder throws EFOpenError "Cannot open file "<full path>".
// <reason>", as a file that cannot be opened or read does.
class TRegularFile {
public:
    explicit TRegularFile(const std::string& path);
    ~TRegularFile();
    TRegularFile(const TRegularFile&) = delete;
    TRegularFile& operator=(const TRegularFile&) = delete;

    // The size when it was opened.
    std::uint64_t Size() const { return m_size; }
    // Up to `size` bytes from where the last read ended; 0 at the end of the file.
    std::size_t ReadSome(unsigned char* buffer, std::size_t size);

private:
    std::string m_path;
    std::intptr_t m_handle;
    std::uint64_t m_size = 0;
};

// The whole of a regular file (opened as TRegularFile), or nothing when it holds more than
// `maxBytes` (then nothing of it is read).
std::optional<std::vector<unsigned char>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes);

// A picture file for the decoder of `format` ("BMP", "JPEG", "PNG"), read a piece at a time as
// the decoder asks: opened as TRegularFile, and a file over kMaxPictureFileBytes, or one that
// grows past it while it is read, is refused with that format's picture error.
class TPictureFileSource final : public TByteSource {
public:
    TPictureFileSource(const std::string& path, const char* format);
    std::size_t Read(unsigned char* buffer, std::size_t size) override;

private:
    void ThrowTooLarge() const;

    std::string m_path;
    const char* m_format;
    TRegularFile m_file;
    std::uint64_t m_read = 0;
};

// Writes through a temporary file renamed over `path`, so a failure leaves no half-written file;
// throws EFCreateError.
void WriteGraphicFile(const std::string& path, const std::vector<unsigned char>& data);

// Throw EFOpenError "Cannot open file "<full path>". <reason>" and EFCreateError "Cannot create
// file ...", the reason being the system's (UTF-8).
[[noreturn]] void ThrowOpenError(const std::string& path, const std::string& reason);
[[noreturn]] void ThrowCreateError(const std::string& path, const std::string& reason);

// Throws EInvalidGraphic "Cannot load <format> image "<name>": <reason>" (GBK).
[[noreturn]] void ThrowInvalidImage(const char* format, const std::string& name, const std::string& reason);
