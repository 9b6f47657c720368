#pragma once
#include "graphics/ByteSource.h"
#include "graphics/TBitmap.h"

#include <string>

// Decodes a PNG file into a bitmap, alpha kept. Throws Exception naming the file and the reason;
// `out` is untouched on failure.
void LoadPng(TByteSource& source, const std::string& name, TBitmap& out);
void LoadPngFile(const std::string& path, TBitmap& out);
void LoadPngMemory(const unsigned char* data, std::size_t size, const std::string& name, TBitmap& out);
