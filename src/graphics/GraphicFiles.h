#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the picture decoders and encoders share: reading and writing whole files with the
// toolkit's file errors, the size limit, and the decoders' error message.

// The largest picture any decoder accepts, checked before anything is allocated: no side over
// 16384 pixels and no more pixels than 4096 x 4096 (64 MiB decoded).
constexpr long long kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 4096LL * 4096;
// The largest picture file any loader reads, checked before reading.
constexpr std::uint64_t kMaxPictureFileBytes = 64ULL << 20;
bool ImageSizeAllowed(long long width, long long height);

// The whole of a regular file, or nothing when it holds more than `maxBytes` (then nothing of it
// is read). The file is opened without blocking and refused unless it is a regular file: a FIFO,
// a device or a folder throws EFOpenError "Cannot open file "<full path>". <reason>", as a file
// that cannot be opened or read does.
std::optional<std::vector<unsigned char>> ReadRegularFile(const std::string& path, std::uint64_t maxBytes);
// The whole of a picture file for the decoder of `format` ("BMP", "JPEG", "PNG"): as
// ReadRegularFile, and a file over kMaxPictureFileBytes is refused with that format's picture error.
std::vector<unsigned char> ReadPictureFile(const std::string& path, const char* format);
// Writes through a temporary file renamed over `path`, so a failure leaves no half-written file;
// throws EFCreateError.
void WriteGraphicFile(const std::string& path, const std::vector<unsigned char>& data);

// Throw EFOpenError "Cannot open file "<full path>". <reason>" and EFCreateError "Cannot create
// file ...", the reason being the system's (UTF-8).
[[noreturn]] void ThrowOpenError(const std::string& path, const std::string& reason);
[[noreturn]] void ThrowCreateError(const std::string& path, const std::string& reason);

// Throws EInvalidGraphic "Cannot load <format> image "<name>": <reason>" (GBK).
[[noreturn]] void ThrowInvalidImage(const char* format, const std::string& name, const std::string& reason);
