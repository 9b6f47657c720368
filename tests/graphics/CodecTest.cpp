/*
 * Tests the BMP, JPEG and PNG decoders and encoders against fixture files, hand-built byte streams
 * and round trips through a temporary folder. Small builders (MakeBmp, PngHeaderOnly and the JPEG
 * size rewriter) produce valid files. Each failing case then patches a single field, so each
 * rejection comes from that field alone. Decoded pictures are compared as Art text or pixel by
 * pixel. Each error case checks both the exception message and that the object loaded before still
 * holds its old picture.
 */
#include "CoreTestSupport.h"
#include "graphics/GraphicsErrors.h"
#include "graphics/PngCodec.h"
#include "graphics/TJPEGImage.h"
#include "support/MissingFileReason.h"
#include "text/AnsiString.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// Writes the low 16 bits of v little-endian, low byte first, as BMP headers store them. The caller
// must have sized out to hold at + 2 bytes.
void Put16(std::vector<unsigned char>& out, std::size_t at, unsigned v) {
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}
// Little-endian 32-bit write as two 16-bit halves: Put32(out, 2, 58) stores 58, 0, 0, 0.
void Put32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

// A BMP with a BITMAPINFOHEADER (or, with `core`, a BITMAPCOREHEADER): palette entries as
// 0xRRGGBB, pixel rows as stored in the file (padding included).
std::vector<unsigned char> MakeBmp(int width, int height, int bitCount, const std::vector<std::uint32_t>& palette,
                                   const std::vector<unsigned char>& bits, bool core = false) {
    // The core header is 12 bytes with 3-byte palette entries. The info header is 40 bytes with
    // 4-byte entries whose fourth byte stays zero.
    std::size_t infoSize = core ? 12 : 40;
    std::size_t entry = core ? 3 : 4;
    // Pixels start right after the 14-byte file header, the info header and the palette. A core
    // header with two entries gives 14 + 12 + 2 * 3 = 32.
    std::size_t offset = 14 + infoSize + palette.size() * entry;
    std::vector<unsigned char> out(offset);
    out[0] = 'B';
    out[1] = 'M';
    // Total file size goes at offset 2 and the pixel offset at 10. The later fields sit at the BMP
    // standard's offsets from the start of the file.
    Put32(out, 2, std::uint32_t(offset + bits.size()));
    Put32(out, 10, std::uint32_t(offset));
    Put32(out, 14, std::uint32_t(infoSize));
    if (core) {
        // The core header keeps width and height as 16-bit fields, so a negative height is stored
        // as its 16-bit two's complement.
        Put16(out, 18, unsigned(width));
        Put16(out, 20, unsigned(height));
        Put16(out, 22, 1);
        Put16(out, 24, unsigned(bitCount));
    } else {
        Put32(out, 18, std::uint32_t(width));
        Put32(out, 22, std::uint32_t(height));
        Put16(out, 26, 1);
        Put16(out, 28, unsigned(bitCount));
        // Offset 46 is the palette-entry count the decoder reads. The tests later overwrite it to
        // claim more entries than are present.
        Put32(out, 46, std::uint32_t(palette.size()));
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
        std::size_t at = 14 + infoSize + i * entry;
        // The low byte (blue in 0xRRGGBB) is written first, giving the blue, green, red order of
        // BMP palettes.
        out[at] = std::uint8_t(palette[i]);
        out[at + 1] = std::uint8_t(palette[i] >> 8);
        out[at + 2] = std::uint8_t(palette[i] >> 16);
    }
    // Pixel rows are appended unchanged, so the caller must supply each row's padding to a
    // multiple of four bytes.
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// Decodes through the in-memory entry point, which lets tests feed patched bytes without writing
// files. A decode error propagates out of here.
TBitmap DecodeBmp(const std::vector<unsigned char>& bytes) {
    TBitmap bitmap;
    bitmap.LoadFromBmpMemory(bytes.data(), bytes.size());
    return bitmap;
}

// Loads through the free PNG function into a fresh bitmap. It serves as the reference decoder for
// the BMP and JPEG comparisons.
TBitmap LoadPng(const std::string& path) {
    TBitmap bitmap;
    LoadPngFile(path, bitmap);
    return bitmap;
}

// ASSERT stops at the first size or pixel mismatch, so one bad file reports one position. ScanLine
// values are compared raw, including their top byte.
void ExpectSamePixels(const TBitmap& actual, const TBitmap& expected, const std::string& name) {
    ASSERT_EQ(actual.Width(), expected.Width()) << name;
    ASSERT_EQ(actual.Height(), expected.Height()) << name;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
            ASSERT_EQ(actual.ScanLine(y)[x], expected.ScanLine(y)[x]) << name << " at " << x << "," << y;
}

// Files written by another encoder: every depth must decode to the pixels of the PNG original.
TEST(BmpCodec, ReadsEveryDepthLikeTheReference) {
    // Checks the PNG references themselves first, since every BMP case below trusts them.
    TBitmap rgb4x2 = LoadPng(FixturePath("rgb4x2.png"));
    EXPECT_EQ(Art(rgb4x2), Lines({"rgb.", "#???"}));
    EXPECT_EQ(rgb4x2.GetPixel(3, 1), RGB(128, 128, 128));
    TBitmap rgb6x4 = LoadPng(FixturePath("rgb6x4.png"));
    EXPECT_EQ(rgb6x4.GetPixel(5, 3), RGB(220, 190, 205));

    struct Case {
        const char* bmp;
        const char* png;
    } cases[] = {
        {"mono9x2-1bit.bmp", "mono9x2.png"},     {"rgb4x2-4bit.bmp", "rgb4x2.png"},
        {"rgb6x4-8bit.bmp", "rgb6x4.png"},       {"rgb6x4-24bit.bmp", "rgb6x4.png"},
        {"rgb6x4-32bit.bmp", "rgb6x4.png"},
    };
    // Each BMP depth, from 1-bit palette to 32-bit, must give exactly the PNG's pixels, not merely
    // close colours.
    for (const auto& c : cases) {
        TBitmap bitmap;
        bitmap.LoadFromFile(FixturePath(c.bmp));
        ExpectSamePixels(bitmap, LoadPng(FixturePath(c.png)), c.bmp);
    }
}

// In the core-header case, 0xFF0000 is red and 0x0000FF blue, so indices 1, 0, 1 (plus one padding
// byte) read as "brb". In the short-palette case, 0x0F holds index 0 (white) in its high nibble
// and index 15, past the single entry, in its low one, giving ".#".
TEST(BmpCodec, TopDownCoreHeaderAndShortPalette) {
    // 24 bits, 2 x 2, rows stored top first (negative height), each padded to 8 bytes.
    std::vector<unsigned char> topDown = {0, 0, 255, 0, 255, 0, 0, 0,  255, 0, 0, 0, 0, 0, 0, 0};
    // Rows hold red (0,0,255 in blue-green-red order) then green, and blue then black, 6 bytes
    // each padded to 8. A negative height keeps the stored order; a positive one puts the last
    // stored row on top.
    EXPECT_EQ(Art(DecodeBmp(MakeBmp(2, -2, 24, {}, topDown))), Lines({"rg", "b#"}));
    EXPECT_EQ(Art(DecodeBmp(MakeBmp(2, 2, 24, {}, topDown))), Lines({"b#", "rg"}));
    // 8 bits with a 3-byte-entry palette of a core header.
    EXPECT_EQ(Art(DecodeBmp(MakeBmp(3, 1, 8, {0xFF0000, 0x0000FF}, {1, 0, 1, 0}, true))), "brb\n");
    // An index past a short palette reads as black instead of outside the palette.
    EXPECT_EQ(Art(DecodeBmp(MakeBmp(2, 1, 4, {0xFFFFFF}, {0x0F, 0, 0, 0}))), ".#\n");
    // A palette count past the pixels is cut where the pixels begin.
    std::vector<unsigned char> overclaimed = MakeBmp(2, 1, 8, {0x0000FF, 0xFF0000}, {1, 0, 0, 0});
    // The palette count claims 200 while the pixels start at 14 + 40 + 2 * 4 = 62. Only the two
    // real entries are read, so indices 1, 0 give red, blue.
    Put32(overclaimed, 46, 200);
    EXPECT_EQ(Art(DecodeBmp(overclaimed)), "rb\n");
    // With the pixels at 54, the first palette entry's bytes 0xFF and 0 become the two indices.
    // Both lie past an empty palette.
    Put32(overclaimed, 10, 54);   // no room for a palette at all: every index is black
    EXPECT_EQ(Art(DecodeBmp(overclaimed)), "##\n");
}

TEST(BmpCodec, RejectsInvalidFiles) {
    // A 1 x 1 24-bit file: pixels at 14 + 40 = 54, then one red pixel plus one padding byte, 58
    // bytes in all. Every case below breaks one thing in it.
    std::vector<unsigned char> good = MakeBmp(1, 1, 24, {}, {0, 0, 255, 0});
    ASSERT_EQ(Art(DecodeBmp(good)), "r\n");
    // Each case patches its own copy, so one change never leaks into the next case.
    auto patched = [&](std::function<void(std::vector<unsigned char>&)> change) {
        std::vector<unsigned char> bytes = good;
        change(bytes);
        return bytes;
    };
    // Resizing to 30 cuts inside the 54-byte header. 8192 x 8192 stays under the 16384 width limit
    // and fails only on its 67,108,864 pixels against 4096 x 4096 = 16,777,216.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"signature only", {'B', 'M'}},
        {"wrong signature", patched([](auto& b) { b[0] = 'P'; })},
        {"truncated pixels", patched([](auto& b) { b.pop_back(); })},
        {"truncated header", patched([](auto& b) { b.resize(30); })},
        {"header size past the end", patched([](auto& b) { Put32(b, 14, 4000); })},
        {"unknown header size", patched([](auto& b) { Put32(b, 14, 20); })},
        {"pixels offset past the end", patched([](auto& b) { Put32(b, 10, 4000); })},
        {"16 bits per pixel", patched([](auto& b) { Put16(b, 28, 16); })},
        {"run-length compressed", patched([](auto& b) { Put32(b, 30, 1); })},
        {"zero planes", patched([](auto& b) { Put16(b, 26, 0); })},
        {"zero width", patched([](auto& b) { Put32(b, 18, 0); })},
        {"negative width", patched([](auto& b) { Put32(b, 18, std::uint32_t(-1)); })},
        {"zero height", patched([](auto& b) { Put32(b, 22, 0); })},
        {"most negative height", patched([](auto& b) { Put32(b, 22, 0x80000000u); })},
        {"wider than 16384", patched([](auto& b) { Put32(b, 18, 16385); })},
        {"more pixels than 4096 x 4096", patched([](auto& b) { Put32(b, 18, 8192); Put32(b, 22, 8192); })},
        {"pixels inside the header", patched([](auto& b) { Put32(b, 10, 20); })},
    };
    // Each case starts from a 3 x 3 blue bitmap. The decode must throw the fixed message and leave
    // the size and pixels untouched.
    for (const auto& c : cases) {
        TBitmap bitmap(3, 3, clBlue);
        try {
            bitmap.LoadFromBmpMemory(c.bytes.data(), c.bytes.size());
            // Reached only when nothing was thrown. An exception of another type escapes the loop
            // and fails the test.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), "Bitmap image is not valid") << c.name;
        }
        EXPECT_EQ(bitmap.Width(), 3) << c.name << ": previous picture kept";
        EXPECT_EQ(bitmap.GetPixel(2, 2), clBlue) << c.name;
    }
}

TEST(BmpCodec, SavedFileReadsBack) {
    TempDir dir;
    // Three pixels of 3 bytes make a 9-byte row, which must be padded to 12.
    TBitmap original = FromArt({"rgb", "#.b"});   // odd width: rows need padding
    original.SaveToBmpFile(dir.File("out.bmp"));
    TBitmap copy;
    copy.LoadFromFile(dir.File("out.bmp"));
    ExpectSamePixels(copy, original, "out.bmp");
    // 54 header bytes with no palette plus two 12-byte rows make 78 bytes, so the writer emits
    // 24-bit pixels and nothing else.
    EXPECT_EQ(ReadBytes(dir.File("out.bmp")).size(), 54u + 2 * 12);
}

TEST(GraphicFiles, MissingFileNamesFullPathAndReason) {
    TempDir dir;
    std::string missing = dir.File("none.bmp");
    // Each loader must throw EFOpenError with exactly this text. Another exception type escapes
    // and fails the test.
    auto expectOpenError = [](const std::function<void()>& load, const std::string& message) {
        try {
            load();
            ADD_FAILURE() << "loaded: " << message;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    };
    std::string reason = MissingFileReason();
    expectOpenError([&] { TBitmap().LoadFromFile(missing); }, "Cannot open file \"" + missing + "\". " + reason);
    expectOpenError([&] { TJPEGImage().LoadFromFile(missing); }, "Cannot open file \"" + missing + "\". " + reason);
    TBitmap out;
    expectOpenError([&] { LoadPngFile(missing, out); }, "Cannot open file \"" + missing + "\". " + reason);
    // File("") ends in a separator; dropping it names the folder itself. Opening that as a file
    // must report the directory error text.
    std::string folder = dir.File("");
    folder.pop_back();
    expectOpenError([&] { TBitmap().LoadFromFile(folder); },
                    "Cannot open file \"" + folder + "\". " + std::strerror(EISDIR));

    // The message is GBK text; the UTF-8 path is converted with it.
    std::string chinese = dir.File("皮肤.bmp");
    // The expected text is built in UTF-8 and converted whole, path included, since the loader
    // reports in GBK.
    expectOpenError([&] { TBitmap().LoadFromFile(chinese); },
                    Utf8ToGbk("Cannot open file \"" + chinese + "\". " + reason));

    // A relative path is reported in full.
    std::string full = (std::filesystem::current_path() / "no-such-dir" / "x.bmp").string();
    // Passed relative, the path must come back resolved against the current directory.
    expectOpenError([&] { TBitmap().LoadFromFile("no-such-dir/x.bmp"); },
                    "Cannot open file \"" + full + "\". " + MissingFileReason(true));
}

// Red rises across x and green down y, never reaching 255 since x < width. At (8, 4) of 16 x 8,
// both are 8 * 255 / 16 = 4 * 255 / 8 = 127.
TBitmap Gradient(int width, int height) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, RGB(x * 255 / width, y * 255 / height, 128));
    return bitmap;
}

// Only the start of the message is fixed. rfind(prefix, 0) returns 0 just when the message begins
// with prefix, and the length check demands a reason after it.
void ExpectInvalid(const std::function<void()>& load, const std::string& prefix, const char* what) {
    try {
        load();
        ADD_FAILURE() << what << " was accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message().rfind(prefix, 0), 0u) << what << ": " << e.Message();
        EXPECT_GT(e.Message().size(), prefix.size()) << what << ": a reason is given";
    }
}

TEST(JpegCodec, RoundTripAndErrors) {
    TempDir dir;
    std::string path = dir.File("picture.jpg");
    TJPEGImage::SaveBitmapToJpegFile(Gradient(16, 8), path, 95);
    TJPEGImage image;
    image.LoadFromFile(path);
    ASSERT_EQ(image.Width(), 16);
    ASSERT_EQ(image.Height(), 8);
    TColor expected = RGB(8 * 255 / 16, 4 * 255 / 8, 128);
    EXPECT_NEAR(GetRValue(image.AsBitmap().GetPixel(8, 4)), GetRValue(expected), 6);
    EXPECT_NEAR(GetGValue(image.AsBitmap().GetPixel(8, 4)), GetGValue(expected), 6);

    std::vector<unsigned char> bytes = ReadBytes(path);
    // Find the frame header (SOF0) to rewrite the dimensions.
    std::size_t sof = 2;
    // Scans from offset 2, past the start marker, for the frame-header marker. The bound keeps the
    // bytes up to sof + 8 inside the data.
    while (sof + 9 < bytes.size() && !(bytes[sof] == 0xFF && bytes[sof + 1] == 0xC0))
        ++sof;
    ASSERT_LT(sof + 9, bytes.size());
    auto withSize = [&](unsigned width, unsigned height) {
        std::vector<unsigned char> b = bytes;
        // After the marker, the 2-byte length and 1-byte precision, the frame header stores height
        // then width, each as big-endian 16 bits.
        b[sof + 5] = std::uint8_t(height >> 8);
        b[sof + 6] = std::uint8_t(height);
        b[sof + 7] = std::uint8_t(width >> 8);
        b[sof + 8] = std::uint8_t(width);
        return b;
    };
    // Cutting at sof drops the frame header entirely, while three quarters lands inside the scan
    // data. 65535 is the largest size the 16-bit fields hold.
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a JPEG", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated in the scan", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() * 3 / 4)},
        {"truncated in the header", std::vector<unsigned char>(bytes.begin(), bytes.begin() + sof)},
        {"wider than 16384", withSize(16385, 8)},
        {"more pixels than 4096 x 4096", withSize(8192, 8192)},
        {"65535 x 65535", withSize(65535, 65535)},
    };
    // One image object takes every bad file, so its 16-pixel width must survive each failed load.
    for (const auto& c : cases) {
        std::string bad = dir.File("bad.jpg");
        WriteBytes(bad, c.bytes);
        ExpectInvalid([&] { image.LoadFromFile(bad); }, "Cannot load JPEG image \"" + bad + "\": ", c.name);
        EXPECT_EQ(image.Width(), 16) << c.name << ": previous picture kept";
    }
}

// Colour models and layouts written by another encoder decode to the original's colours.
TEST(JpegCodec, ReadsOtherEncodersFiles) {
    TBitmap reference = LoadPng(FixturePath("rgb6x4.png"));
    for (const char* name : {"rgb6x4-progressive.jpg", "rgb6x4-cmyk.jpg", "rgb6x4-gray.jpg"}) {
        TJPEGImage image;
        image.LoadFromFile(FixturePath(name));
        ASSERT_EQ(image.Width(), 6) << name;
        ASSERT_EQ(image.Height(), 4) << name;
        // The gray file is checked only for equal red and blue. The others must lie within 24 per
        // channel of the PNG.
        bool gray = std::string(name).find("gray") != std::string::npos;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                TColor actual = image.AsBitmap().GetPixel(x, y), expected = reference.GetPixel(x, y);
                if (gray) {
                    EXPECT_EQ(GetRValue(actual), GetBValue(actual)) << name;
                    continue;
                }
                EXPECT_NEAR(GetRValue(actual), GetRValue(expected), 24) << name << " at " << x << "," << y;
                EXPECT_NEAR(GetGValue(actual), GetGValue(expected), 24) << name << " at " << x << "," << y;
                EXPECT_NEAR(GetBValue(actual), GetBValue(expected), 24) << name << " at " << x << "," << y;
            }
        }
    }
}

// Computes the CRC that PNG chunks carry, bit by bit with no table. 0u - (crc & 1) is all ones
// when the low bit is set and zero otherwise, so the constant is XORed in only then.
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A PNG of a header and an end chunk only: enough to test the size limit.
std::vector<unsigned char> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Writes one chunk: body length big-endian, then type and body, then the CRC over type and
    // body only.
    auto chunk = [&](const char* type, std::vector<unsigned char> body) {
        std::vector<unsigned char> data(type, type + 4);
        data.insert(data.end(), body.begin(), body.end());
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(body.size() >> shift));
        out.insert(out.end(), data.begin(), data.end());
        std::uint32_t crc = Crc32(data.data(), data.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(crc >> shift));
    };
    std::vector<unsigned char> ihdr;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.push_back(std::uint8_t(v >> shift));
    // After width and height come bit depth 8, colour type 6, and zero compression, filter and
    // interlace.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);
    // No data chunk precedes the end chunk, so even the 4 x 4 file is invalid. The larger ones add
    // a size to refuse.
    chunk("IEND", {});
    return out;
}

TEST(PngCodec, ReadsInterlacedAndPaletteTransparency) {
    ExpectSamePixels(LoadPng(FixturePath("rgb6x4-interlaced.png")), LoadPng(FixturePath("rgb6x4.png")), "interlaced");
    TBitmap keyed = LoadPng(FixturePath("rgb4x2-trns.png"));
    // The top byte of a ScanLine value is read as alpha here. The first palette entry is fully
    // transparent; the next keeps 0xFF.
    EXPECT_EQ(keyed.ScanLine(0)[0] >> 24, 0u) << "the red entry is transparent";
    EXPECT_EQ(keyed.ScanLine(0)[1], 0xFF00FF00u);
}

TEST(PngCodec, AlphaSurvivesARoundTrip) {
    TempDir dir;
    TBitmap original = FromArt({"rg", "b#"});
    // Raw ScanLine writes give one partly and one fully transparent pixel, and both must come back
    // exactly.
    original.ScanLine(0)[1] = 0x80336699;
    original.ScanLine(1)[0] = 0x00000000;
    original.SaveToPngFile(dir.File("alpha.png"));
    ExpectSamePixels(LoadPng(dir.File("alpha.png")), original, "alpha.png");

    TBitmap opaque = Gradient(5, 3);
    opaque.SaveToPngFile(dir.File("opaque.png"));
    ExpectSamePixels(LoadPng(dir.File("opaque.png")), opaque, "opaque.png");
}

TEST(PngCodec, RejectsBadFilesAndKeepsThePrevious) {
    TempDir dir;
    std::string path = dir.File("good.png");
    Gradient(32, 32).SaveToPngFile(path);
    std::vector<unsigned char> bytes = ReadBytes(path);
    std::vector<unsigned char> flipped = bytes;
    // XOR with 0x55 changes the byte whatever its value, so the stored checksum no longer matches.
    flipped[bytes.size() / 2] ^= 0x55;   // inside the image data: its checksum fails
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}},
        {"truncated", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2)},
        {"corrupt data", flipped},
        {"header only", PngHeaderOnly(4, 4)},
        {"wider than 16384", PngHeaderOnly(16385, 1)},
        {"more pixels than 4096 x 4096", PngHeaderOnly(8192, 8192)},
        {"65535 x 65535", PngHeaderOnly(65535, 65535)},
    };
    // Every case reuses one path and a red 2 x 2 target, which must still read all red after the
    // failure.
    for (const auto& c : cases) {
        std::string bad = dir.File("bad.png");
        WriteBytes(bad, c.bytes);
        TBitmap out(2, 2, clRed);
        ExpectInvalid([&] { LoadPngFile(bad, out); }, "Cannot load PNG image \"" + bad + "\": ", c.name);
        EXPECT_EQ(Art(out), Lines({"rr", "rr"})) << c.name << ": previous picture kept";
    }
}

}
