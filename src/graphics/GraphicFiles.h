#pragma once
#include <string>
#include <vector>

// What the picture decoders and encoders share: reading and writing whole files with the
// toolkit's file errors, the size limit, and the decoders' error message.

// The largest picture any decoder accepts, checked before anything is allocated.
constexpr long long kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 64LL * 1024 * 1024;
bool ImageSizeAllowed(long long width, long long height);

// The absolute form of `path` (UTF-8), as file errors name it.
std::string FullPath(const std::string& path);
// The whole file; throws EFOpenError "Cannot open file "<full path>". <system reason>".
std::vector<unsigned char> ReadGraphicFile(const std::string& path);
// Writes through a temporary file renamed over `path`, so a failure leaves no half-written file;
// throws EFCreateError.
void WriteGraphicFile(const std::string& path, const std::vector<unsigned char>& data);

// Throw EFOpenError "Cannot open file "<full path>". <reason>" and EFCreateError "Cannot create
// file ...", the reason being the system's (UTF-8).
[[noreturn]] void ThrowOpenError(const std::string& path, const std::string& reason);
[[noreturn]] void ThrowCreateError(const std::string& path, const std::string& reason);

// Throws EInvalidGraphic "Cannot load <format> image "<name>": <reason>" (GBK).
[[noreturn]] void ThrowInvalidImage(const char* format, const std::string& name, const std::string& reason);
