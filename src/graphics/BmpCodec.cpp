/*
 * Decodes Windows bitmaps from a TByteSource into a TBitmap of 0xAARRGGBB pixels, and encodes a
 * TBitmap as an uncompressed 24-bit bottom-up bitmap file. LoadFromBmp reads everything up to the
 * pixel offset as one prefix and hands it to ReadHeader, which returns the dimensions, where the
 * palette sits and the bit-field masks. The pixels are then read one padded row at a time, so they
 * are never held whole. Channel turns each mask into a shift and a scale to 0-255. Malformed input
 * found by these checks ends in ThrowNotValid.
 */
#include "graphics/TBitmap.h"

#include "graphics/GraphicFiles.h"
#include "graphics/GraphicsErrors.h"
#include "text/AnsiString.h"

#include <algorithm>
#include <cstdint>

// Windows device-independent bitmaps: BITMAPCOREHEADER and BITMAPINFOHEADER (with its V4 and V5
// extensions), 1, 4, 8, 24 and 32 bits per pixel, uncompressed or (32 bits) with bit fields,
// bottom-up and top-down.

namespace {

// The first field of an info header is its own size, which tells a 12-byte core header from a
// 40-byte or larger info header.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCompressionRgb = 0;
constexpr std::uint32_t kCompressionBitFields = 3;
// The headers, masks and palette sit before the pixels; more than this before them is not read
// into memory but passed over.
constexpr std::size_t kMaxPrefixRead = 64 * 1024;

[[noreturn]] void ThrowNotValid() { throw EInvalidGraphic(GBK("Bitmap image is not valid")); }

std::uint32_t ReadU16(const unsigned char* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t ReadU32(const unsigned char* p) { return ReadU16(p) | ReadU16(p + 2) << 16; }
std::int32_t ReadS32(const unsigned char* p) { return std::int32_t(ReadU32(p)); }

void WriteU16(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void WriteU32(std::vector<unsigned char>& out, std::uint32_t v) {
    WriteU16(out, v & 0xFFFF);
    WriteU16(out, v >> 16);
}

// One channel of a 32-bit bit-field pixel, scaled to 0-255.
class Channel {
public:
    // Finds the mask's lowest set bit and the field's largest value once shifted down: for 0x7C00
    // the shift is 10 and the maximum 31. A zero mask makes every read 0.
    explicit Channel(std::uint32_t mask) : m_mask(mask) {
        if (mask == 0)
            return;
        while (!((mask >> m_shift) & 1))
            ++m_shift;
        m_max = mask >> m_shift;
        // A mask must be one run of set bits.
        if ((m_max & (m_max + 1)) != 0)
            ThrowNotValid();
    }
    // The field is scaled linearly: with maximum 31, a field of 16 gives 16 * 255 / 31 = 131, and
    // 31 gives 255.
    std::uint32_t Read(std::uint32_t value) const {
        return m_mask ? ((value & m_mask) >> m_shift) * 255 / m_max : 0;
    }

private:
    std::uint32_t m_mask;
    int m_shift = 0;
    std::uint32_t m_max = 1;
};

// The defaults stand for what a file leaves unsaid: 4-byte palette entries, no compression and, at
// 32 bits, blue in the low byte, green above it and red above that.
struct Header {
    long long width = 0;
    long long height = 0;   // positive: rows stored bottom-up
    unsigned bitCount = 0;
    std::uint32_t compression = kCompressionRgb;
    std::size_t paletteOffset = 0;
    std::size_t paletteEntrySize = 4;
    std::size_t paletteCount = 0;
    std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
};

// Requires the BM tag and room for the info header's size field. A size of 12 means 16-bit
// dimensions and 3-byte palette entries; any size of 40 or more is read as a BITMAPINFOHEADER, and
// its further fields are not looked at.
Header ReadHeader(const unsigned char* data, std::size_t size) {
    if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M')
        ThrowNotValid();
    const unsigned char* info = data + kFileHeaderSize;
    std::size_t infoSize = ReadU32(info);
    if (infoSize != kCoreHeaderSize && infoSize < kInfoHeaderSize)
        ThrowNotValid();
    if (infoSize > size - kFileHeaderSize)
        ThrowNotValid();

    Header h;
    unsigned planes;
    if (infoSize == kCoreHeaderSize) {
        h.width = ReadU16(info + 4);
        h.height = ReadU16(info + 6);
        planes = ReadU16(info + 8);
        h.bitCount = ReadU16(info + 10);
        h.paletteEntrySize = 3;
    } else {
        h.width = ReadS32(info + 4);
        h.height = ReadS32(info + 8);
        planes = ReadU16(info + 12);
        h.bitCount = ReadU16(info + 14);
        h.compression = ReadU32(info + 16);
        h.paletteCount = ReadU32(info + 32);
    }
    h.paletteOffset = kFileHeaderSize + infoSize;

    // A negative height marks a top-down picture; a width that is not positive, a zero height, or
    // a plane count other than 1 is refused.
    if (planes != 1 || h.width <= 0 || h.height == 0)
        ThrowNotValid();
    bool indexed = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8;
    if (!indexed && h.bitCount != 24 && h.bitCount != 32)
        ThrowNotValid();
    if (h.compression == kCompressionBitFields && h.bitCount == 32) {
        // The masks follow a BITMAPINFOHEADER, or sit inside the larger headers.
        std::size_t maskOffset = kFileHeaderSize + kInfoHeaderSize;
        if (maskOffset + 12 > size)
            ThrowNotValid();
        for (int i = 0; i < 3; ++i)
            h.masks[i] = ReadU32(data + maskOffset + 4 * i);
        // Only a bare 40-byte header has its masks after it, so only then do they push the palette
        // 12 bytes further.
        if (infoSize == kInfoHeaderSize)
            h.paletteOffset += 12;
    } else if (h.compression != kCompressionRgb) {
        // Any other compression, and bit fields at 24 bits, are refused.
        ThrowNotValid();
    }
    // A count of 0, or one beyond what the depth can index, means the full table: 256 entries at 8
    // bits, 16 at 4, 2 at 1.
    if (indexed) {
        std::size_t full = std::size_t(1) << h.bitCount;
        if (h.paletteCount == 0 || h.paletteCount > full)
            h.paletteCount = full;
    } else {
        h.paletteCount = 0;
    }
    return h;
}

}

void TBitmap::LoadFromBmp(TByteSource& source) {
    // The file header gives where the pixels begin; everything before them is read as one prefix.
    std::vector<unsigned char> prefix(kFileHeaderSize);
    if (source.Read(prefix.data(), kFileHeaderSize) < kFileHeaderSize || prefix[0] != 'B' || prefix[1] != 'M')
        ThrowNotValid();
    // The pixel data's offset from the file's start; it must leave room for the info header's size
    // field.
    const std::size_t bitsOffset = ReadU32(prefix.data() + 10);
    if (bitsOffset < kFileHeaderSize + 4)
        ThrowNotValid();
    // A prefix longer than kMaxPrefixRead is cut short here, and its tail is skipped below.
    const std::size_t prefixSize = std::min(bitsOffset, kMaxPrefixRead);
    prefix.resize(prefixSize);
    if (source.Read(prefix.data() + kFileHeaderSize, prefixSize - kFileHeaderSize) < prefixSize - kFileHeaderSize)
        ThrowNotValid();
    Header h = ReadHeader(prefix.data(), prefixSize);
    long long height = h.height < 0 ? -h.height : h.height;
    if (!ImageSizeAllowed(h.width, height))
        ThrowNotValid();
    // The pixels may not begin inside the headers or masks.
    if (bitsOffset < h.paletteOffset)
        ThrowNotValid();
    if (source.Skip(bitsOffset - prefixSize) < bitsOffset - prefixSize)
        ThrowNotValid();

    // The palette ends where the pixels begin, whatever count the header claims.
    h.paletteCount = std::min(h.paletteCount, (prefixSize - h.paletteOffset) / h.paletteEntrySize);
    // Indexed pictures get a table with one entry for every index their depth allows, filled with
    // opaque black, so every index lands in the table. 24- and 32-bit pictures get none. Entries
    // are stored blue, green, red.
    std::vector<TPixel> palette(h.bitCount <= 8 ? std::size_t(1) << h.bitCount : 0, 0xFF000000u);
    for (std::size_t i = 0; i < h.paletteCount; ++i) {
        const unsigned char* e = prefix.data() + h.paletteOffset + i * h.paletteEntrySize;
        palette[i] = 0xFF000000u | TPixel(e[2]) << 16 | TPixel(e[1]) << 8 | e[0];
    }

    // Rows are padded to whole 4-byte words: 10 pixels at 24 bits take (240 + 31) / 32 * 4 = 32
    // bytes, 30 of them pixels.
    const std::size_t stride = std::size_t((h.width * h.bitCount + 31) / 32 * 4);
    std::vector<unsigned char> rowBytes(stride);
    std::vector<TPixel> pixels(std::size_t(h.width * height));
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    for (long long row = 0; row < height; ++row) {
        if (source.Read(rowBytes.data(), stride) < stride)
            ThrowNotValid();
        const unsigned char* src = rowBytes.data();
        // A positive height stores the bottom row first, so file row 0 becomes picture row height
        // - 1.
        long long y = h.height > 0 ? height - 1 - row : row;
        TPixel* dst = pixels.data() + std::size_t(y * h.width);
        for (long long x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
            case 1:
                // The leftmost pixel is the byte's top bit: x = 9 reads bit 6 of byte 1.
                dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            case 4:
                // Even columns take the high nibble, odd ones the low.
                dst[x] = palette[(src[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF];
                break;
            case 8:
                dst[x] = palette[src[x]];
                break;
            case 24:
                dst[x] = 0xFF000000u | TPixel(src[3 * x + 2]) << 16 | TPixel(src[3 * x + 1]) << 8 | src[3 * x];
                break;
            default: {
                // The fourth byte of a 32-bit pixel is unused: the picture is opaque.
                std::uint32_t v = ReadU32(src + 4 * x);
                // Without bit fields the default masks take red from byte 2, green from byte 1 and
                // blue from byte 0.
                dst[x] = 0xFF000000u | red.Read(v) << 16 | green.Read(v) << 8 | blue.Read(v);
            }
            }
        }
    }
    Assign(int(h.width), int(height), std::move(pixels));
}

void TBitmap::LoadFromBmpMemory(const unsigned char* data, std::size_t size) {
    TMemorySource source(data, size);
    LoadFromBmp(source);
}

void TBitmap::SaveToBmpFile(const std::string& path) const {
    // Writes 24 bits per pixel and drops alpha; width 10 gives 30 bytes of pixels plus 2 of
    // padding per row.
    std::size_t stride = (std::size_t(m_width) * 3 + 3) / 4 * 4;
    std::size_t imageSize = stride * m_height;
    std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
    std::vector<unsigned char> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    WriteU32(out, std::uint32_t(offset + imageSize));
    WriteU32(out, 0);
    WriteU32(out, std::uint32_t(offset));
    WriteU32(out, kInfoHeaderSize);
    WriteU32(out, std::uint32_t(m_width));
    // A positive height declares the rows bottom-up, matching the loop below, which writes the
    // last scan line first.
    WriteU32(out, std::uint32_t(m_height));
    WriteU16(out, 1);
    WriteU16(out, 24);
    WriteU32(out, kCompressionRgb);
    WriteU32(out, std::uint32_t(imageSize));
    WriteU32(out, 3780);   // 96 dpi in pixels per metre
    WriteU32(out, 3780);
    WriteU32(out, 0);
    WriteU32(out, 0);
    for (int y = m_height - 1; y >= 0; --y) {
        const TPixel* row = ScanLine(y);
        for (int x = 0; x < m_width; ++x) {
            // A 0xAARRGGBB pixel gives its bytes low first: blue, green, red.
            out.push_back(std::uint8_t(row[x]));
            out.push_back(std::uint8_t(row[x] >> 8));
            out.push_back(std::uint8_t(row[x] >> 16));
        }
        out.resize(out.size() + stride - std::size_t(m_width) * 3, 0);
    }
    WriteGraphicFile(path, out);
}
