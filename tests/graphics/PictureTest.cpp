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
    EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    EXPECT_TRUE(picture.Bitmap().Empty()) << "a JPEG is not a bitmap graphic";
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    picture.LoadFromFile(dir.File("d.jpeg"));
    EXPECT_EQ(changes, 4);
}

TEST_F(PictureTest, FailedLoadKeepsThePreviousPictureAndStaysQuiet) {
    FromArt({"rg"}).SaveToBmpFile(dir.File("good.bmp"));
    WriteBytes(dir.File("bad.bmp"), {'B', 'M', 0, 0});
    WriteBytes(dir.File("bad.png"), {'B', 'M', 0, 0});
    WriteBytes(dir.File("bmp-named.jpg"), ReadBytes(dir.File("good.bmp")));
    picture.LoadFromFile(dir.File("good.bmp"));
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
    EXPECT_EQ(Art(picture.Bitmap()), "rg\n");
    EXPECT_EQ(changes, 0);
}

// The message a load fails with, or "loaded" when it does not fail.
template <typename Error>
std::string FailureOf(TPicture& picture, const std::string& path) {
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
    for (const auto& c : tooLarge) {
        std::ofstream(dir.File(c.name)).put('x');
        std::filesystem::resize_file(dir.File(c.name), c.size);
        EXPECT_EQ(FailureOf<EInvalidGraphic>(picture, dir.File(c.name)),
                  std::string("Cannot load ") + c.format + " image \"" + dir.File(c.name) +
                      "\": the file is larger than 64 MiB");
    }
#if !defined(_WIN32)
    ASSERT_EQ(mkfifo(dir.File("fifo.jpg").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.File("zero.png"));
    for (const char* name : {"fifo.jpg", "zero.png"})
        EXPECT_EQ(FailureOf<EFOpenError>(picture, dir.File(name)),
                  "Cannot open file \"" + dir.File(name) + "\". Not a regular file") << name;
#endif
    EXPECT_EQ(changes, 0);
}

TEST_F(PictureTest, LoadsFromMemoryByTheNamesExtension) {
    FromArt({"b#"}).SaveToPngFile(dir.File("p.png"));
    std::vector<unsigned char> png = ReadBytes(dir.File("p.png"));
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
    EXPECT_EQ(changes, 1);
}

TEST_F(PictureTest, AssignCopiesAndEveryChangeNotifies) {
    TPicture source;
    source.SetGraphic(std::make_unique<TBitmap>(FromArt({"r"})));
    picture.Assign(&source);
    EXPECT_EQ(changes, 1);
    const_cast<TBitmap&>(source.Bitmap()).SetPixel(0, 0, clBlue);
    EXPECT_EQ(Art(picture.Bitmap()), "r\n") << "the copy is deep";

    picture.Assign(&picture);
    EXPECT_EQ(Art(picture.Bitmap()), "r\n");
    picture.Clear();
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Graphic(), nullptr);
    picture.Assign(&source);
    picture.Assign(nullptr);
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(changes, 4);
}

}
