/*
 * Tests TPicture, which picks a decoder by the extension of a file or name, holds the resulting
 * graphic, and calls OnChange on successful loads and assignments. The fixture counts
 * notifications. The failure tests check that a refused, missing, oversized or truncated file
 * throws, leaves the picture as it was and fires nothing.
 */
#include "CoreTestSupport.h"
#include "graphics/GraphicsErrors.h"
#include "graphics/TJPEGImage.h"
#include "graphics/TPicture.h"

#include "graphics/GraphicFiles.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>

namespace {

// Each test gets a fresh folder and picture. The handler checks the sender and counts calls in
// changes.
class PictureTest : public ::testing::Test {
protected:
    PictureTest() {
        picture.OnChange = [this](TPicture& sender) {
            EXPECT_EQ(&sender, &picture);
            ++changes;
        };
    }
    TempDir dir;
    TPicture picture;
    int changes = 0;
};

TEST_F(PictureTest, PicksTheDecoderByExtensionInAnyCase) {
    TBitmap source = FromArt({"rgb", "#.."});
    source.SaveToBmpFile(dir.File("a.BMP"));
    source.SaveToPngFile(dir.File("b.Png"));
    TJPEGImage::SaveBitmapToJpegFile(source, dir.File("c.JPG"));
    TJPEGImage::SaveBitmapToJpegFile(source, dir.File("d.jpeg"));

    picture.LoadFromFile(dir.File("a.BMP"));
    EXPECT_EQ(Art(picture.Bitmap()), Art(source));
    picture.LoadFromFile(dir.File("b.Png"));
    EXPECT_EQ(Art(picture.Bitmap()), Art(source));
    picture.LoadFromFile(dir.File("c.JPG"));
    // A JPEG stays a TJPEGImage graphic, so Bitmap() is empty while Width and Height still report
    // its size.
    EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    EXPECT_TRUE(picture.Bitmap().Empty()) << "a JPEG is not a bitmap graphic";
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    picture.LoadFromFile(dir.File("d.jpeg"));
    // One notification per successful load: four files, four.
    EXPECT_EQ(changes, 4);
}

TEST_F(PictureTest, FailedLoadKeepsThePreviousPictureAndStaysQuiet) {
    FromArt({"rg"}).SaveToBmpFile(dir.File("good.bmp"));
    WriteBytes(dir.File("bad.bmp"), {'B', 'M', 0, 0});
    // A PNG name with BMP bytes, and below a BMP under a .jpg name. The extension alone picks the
    // decoder, so both fail.
    WriteBytes(dir.File("bad.png"), {'B', 'M', 0, 0});
    WriteBytes(dir.File("bmp-named.jpg"), ReadBytes(dir.File("good.bmp")));
    picture.LoadFromFile(dir.File("good.bmp"));
    // Reset after the good load so that only the failures below are counted.
    changes = 0;

    EXPECT_THROW(picture.LoadFromFile(dir.File("bad.bmp")), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(dir.File("bad.png")), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(dir.File("bmp-named.jpg")), EInvalidGraphic);
    EXPECT_THROW(picture.LoadFromFile(dir.File("missing.bmp")), EFOpenError);
    try {
        picture.LoadFromFile(dir.File("picture.gif"));
        ADD_FAILURE() << "an unknown extension was accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Unknown picture file extension (.gif)");
    }
    // After five failures, the first picture is still shown and nothing was notified.
    EXPECT_EQ(Art(picture.Bitmap()), "rg\n");
    EXPECT_EQ(changes, 0);
}

// The message a load fails with, or "loaded" when it does not fail.
template <typename Error>
std::string FailureOf(TPicture& picture, const std::string& path) {
    // Only Error is caught. Any other exception escapes and fails the calling test.
    try {
        picture.LoadFromFile(path);
    } catch (const Error& e) {
        return e.Message();
    }
    return "loaded";
}

// Nothing is read from a file that is not a regular one (a FIFO would block the open, a device
// would never end) or that is larger than a picture may be; sparse files cost the test no disk.
TEST_F(PictureTest, RefusesFilesThatAreNotRegularOrTooLargeBeforeReadingThem) {
    const struct {
        const char* name;
        const char* format;
        std::uint64_t size;
    } tooLarge[] = {{"gigabyte.jpg", "JPEG", 1ULL << 30},
                    {"just-over.bmp", "BMP", kMaxPictureFileBytes + 1},
#if !defined(_WIN32)
                    // Wine's files stop short of a terabyte.
                    {"terabyte.png", "PNG", 1ULL << 40},
#endif
    };
    // Writing one byte and then resizing gives a file of the full size without writing it. The
    // size check must refuse it with the 64 MiB message.
    for (const auto& c : tooLarge) {
        std::ofstream(dir.File(c.name)).put('x');
        std::filesystem::resize_file(dir.File(c.name), c.size);
        EXPECT_EQ(FailureOf<EInvalidGraphic>(picture, dir.File(c.name)),
                  std::string("Cannot load ") + c.format + " image \"" + dir.File(c.name) +
                      "\": the file is larger than 64 MiB");
    }
#if !defined(_WIN32)
    // A FIFO and a link to a device both fail at open as not regular files, through EFOpenError
    // rather than a decode error.
    ASSERT_EQ(mkfifo(dir.File("fifo.jpg").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.png"));
    for (const char* name : {"fifo.jpg", "zero.png"})
        EXPECT_EQ(FailureOf<EFOpenError>(picture, dir.File(name)),
                  "Cannot open file \"" + dir.File(name) + "\". Not a regular file") << name;
#endif
    EXPECT_EQ(changes, 0);
}

// Files are decoded as they are read: a decoder that passes over a long stretch (pixels after a
// gap, comment segments) reads past it, and a file cut short fails with its format's error.
TEST_F(PictureTest, DecodesFilesAsTheyAreRead) {
    const TBitmap source = FromArt({"rgb", "#.b"});
    source.SaveToBmpFile(dir.File("plain.bmp"));
    source.SaveToPngFile(dir.File("plain.png"));
    TJPEGImage::SaveBitmapToJpegFile(source, dir.File("plain.jpg"));

    // 200 KiB between the header and the pixels.
    std::vector<unsigned char> bmp = ReadBytes(dir.File("plain.bmp"));
    // 54 + 200 * 1024 = 204854. The filler goes right after the 54-byte header, and the pixel
    // offset at bytes 10 to 13 is rewritten little-endian.
    const std::uint32_t gapped = 54 + 200 * 1024;
    bmp.insert(bmp.begin() + 54, gapped - 54, 0xEE);
    for (int i = 0; i < 4; ++i)
        bmp[10 + i] = std::uint8_t(gapped >> (8 * i));
    WriteBytes(dir.File("gap.bmp"), bmp);
    // 3 MiB of comment segments after the start marker.
    const std::vector<unsigned char> jpeg = ReadBytes(dir.File("plain.jpg"));
    std::vector<unsigned char> padded(jpeg.begin(), jpeg.begin() + 2);
    // Each comment segment is a marker, a length of 0xFFFF that counts its own two bytes, and
    // 65533 filler bytes. 48 of them add 48 * 65537 bytes, about 3 MiB.
    for (int i = 0; i < 48; ++i) {
        padded.insert(padded.end(), {0xFF, 0xFE, 0xFF, 0xFF});
        padded.insert(padded.end(), 65533, 'p');
    }
    padded.insert(padded.end(), jpeg.begin() + 2, jpeg.end());
    WriteBytes(dir.File("padded.jpg"), padded);
    picture.LoadFromFile(dir.File("padded.jpg"));
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    picture.LoadFromFile(dir.File("gap.bmp"));
    EXPECT_EQ(Art(picture.Bitmap()), Art(source));
    // Reset so the cut files below must neither change the picture nor notify.
    changes = 0;

    // Each cut in the middle, and the gapped bitmap in its last row.
    const struct {
        const char* name;
        const char* message;
    } cut[] = {{"plain.bmp", "Bitmap image is not valid"},
               {"plain.png", "Cannot load PNG image \""},
               {"plain.jpg", "Cannot load JPEG image \""},
               {"padded.jpg", "Cannot load JPEG image \""},
               {"gap.bmp", "Bitmap image is not valid"}};
    for (const auto& c : cut) {
        std::vector<unsigned char> bytes = ReadBytes(dir.File(c.name));
        // Halving cuts each file mid-data. The gapped bitmap loses only its last 4 bytes, which
        // fall in its final row after the 200 KiB gap.
        bytes.resize(c.name == std::string("gap.bmp") ? bytes.size() - 4 : bytes.size() / 2);
        const std::string path = dir.File(std::string("cut-") + c.name);
        WriteBytes(path, bytes);
        // rfind(message, 0) == 0 checks only that the failure text starts with the format's
        // prefix.
        EXPECT_EQ(FailureOf<EInvalidGraphic>(picture, path).rfind(c.message, 0), 0u) << c.name;
    }
    EXPECT_EQ(Art(picture.Bitmap()), Art(source));
    EXPECT_EQ(changes, 0);
}

TEST_F(PictureTest, LoadsFromMemoryByTheNamesExtension) {
    FromArt({"b#"}).SaveToPngFile(dir.File("p.png"));
    std::vector<unsigned char> png = ReadBytes(dir.File("p.png"));
    // The name only chooses the decoder and labels the data in messages.
    picture.LoadFromMemory(png.data(), png.size(), "forms/Icon.PNG");
    EXPECT_EQ(Art(picture.Bitmap()), "b#\n");
    png.resize(png.size() / 2);
    try {
        picture.LoadFromMemory(png.data(), png.size(), "forms/Icon.PNG");
        ADD_FAILURE() << "a truncated picture was accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message().rfind("Cannot load PNG image \"forms/Icon.PNG\": ", 0), 0u) << e.Message();
    }
    EXPECT_EQ(Art(picture.Bitmap()), "b#\n");
    // Only the first, successful load notified.
    EXPECT_EQ(changes, 1);
}

TEST_F(PictureTest, AssignCopiesAndEveryChangeNotifies) {
    TPicture source;
    source.SetGraphic(std::make_unique<TBitmap>(FromArt({"r"})));
    picture.Assign(&source);
    EXPECT_EQ(changes, 1);
    // Changing the source's bitmap afterwards proves Assign copied the pixels rather than sharing
    // them.
    const_cast<TBitmap&>(source.Bitmap()).SetPixel(0, 0, clBlue);
    EXPECT_EQ(Art(picture.Bitmap()), "r\n") << "the copy is deep";

    // Assigning a picture to itself must leave its pixels intact.
    picture.Assign(&picture);
    EXPECT_EQ(Art(picture.Bitmap()), "r\n");
    picture.Clear();
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Graphic(), nullptr);
    picture.Assign(&source);
    picture.Assign(nullptr);
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    // The four calls after the first assignment add three notifications, so one of them leaves the
    // handler silent.
    EXPECT_EQ(changes, 4);
}

}
