/*
 * Times decoding a 506 x 29 JPEG and a 75 x 45 BMP from memory, and loading either one from disk
 * through TPicture. A single SampleFiles, built on first use, writes both files into a temporary
 * folder, keeps their bytes for the in-memory cases and removes the folder when the process ends.
 * Every benchmark reaches it through Files().
 */
#include "graphics/TBitmap.h"
#include "graphics/TJPEGImage.h"
#include "graphics/TPicture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

// A picture with detail in every block, so the JPEG is not trivially compressible.
TBitmap Sample(int width, int height) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, RGB(x * 255 / width, (x ^ y) * 7, y * 255 / height));
    return bitmap;
}

// Sample files written once into a temporary folder: the title bar's 506 x 29 JPEG and the
// button picture's 75 x 45 BMP.
struct SampleFiles {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "pe-bench-graphics";
    // Both paths lie under dir, so the destructor's remove_all deletes them together.
    std::string jpeg = (dir / "BaseFrm_Img_Top.jpg").string();
    std::string bmp = (dir / "MinFrm_Button_Null_Up.bmp").string();
    std::vector<unsigned char> jpegBytes;
    std::vector<unsigned char> bmpBytes;

    SampleFiles() {
        std::filesystem::create_directories(dir);
        TJPEGImage::SaveBitmapToJpegFile(Sample(506, 29), jpeg);
        Sample(75, 45).SaveToBmpFile(bmp);
        jpegBytes = Read(jpeg);
        bmpBytes = Read(bmp);
    }
    ~SampleFiles() {
        // The error_code overload of remove_all reports failure without throwing, which matters in
        // a destructor that runs during static destruction.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static std::vector<unsigned char> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Binary mode with istreambuf_iterator reads every byte unchanged, without translating
        // newlines.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

const SampleFiles& Files() {
    // This function-local static is built on the first call, so the files are written only once
    // per process.
    static const SampleFiles files;
    return files;
}

void BM_DecodeJpeg506x29(benchmark::State& state) {
    const SampleFiles& files = Files();
    TJPEGImage image;
    for (auto _ : state) {
        image.LoadFromMemory(files.jpegBytes.data(), files.jpegBytes.size(), files.jpeg);
        benchmark::DoNotOptimize(image.AsBitmap().ScanLine(0));
    }
    state.counters["file_bytes"] = double(files.jpegBytes.size());
    // This is the decoded size at four bytes per pixel, 506 * 29 * 4 = 58,696 bytes, for
    // comparison with file_bytes.
    state.counters["pixel_bytes"] = 506.0 * 29 * 4;
}
BENCHMARK(BM_DecodeJpeg506x29);

void BM_DecodeBmp75x45(benchmark::State& state) {
    const SampleFiles& files = Files();
    TBitmap bitmap;
    for (auto _ : state) {
        bitmap.LoadFromBmpMemory(files.bmpBytes.data(), files.bmpBytes.size());
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
    state.counters["file_bytes"] = double(files.bmpBytes.size());
}
BENCHMARK(BM_DecodeBmp75x45);

// What a skin load pays per picture: open, read and decode.
void BM_PictureLoadFromFile(benchmark::State& state) {
    const SampleFiles& files = Files();
    // Argument 1 selects the JPEG and 0 the BMP, matching Arg(1)->Arg(0) and the label.
    const std::string& path = state.range(0) ? files.jpeg : files.bmp;
    TPicture picture;
    for (auto _ : state) {
        picture.LoadFromFile(path);
        benchmark::DoNotOptimize(picture.Graphic());
    }
    state.SetLabel(state.range(0) ? "jpeg 506x29" : "bmp 75x45");
}
BENCHMARK(BM_PictureLoadFromFile)->Arg(1)->Arg(0);

}
