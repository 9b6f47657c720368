// How much memory loading a large picture file costs: a 506 x 29 JPEG padded with comment
// segments to 60 MiB, under the 64 MiB file limit, is loaded once, and the growth of the peak
// resident size is printed. A loader that held the file whole would grow by the file's size.
#include "graphics/TBitmap.h"
#include "graphics/TJPEGImage.h"
#include "graphics/TPicture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The peak resident size in KiB (VmHWM).
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The JPEG with comment segments of 65,533 bytes after its start marker, to `size` bytes.
void WritePadded(const std::string& jpeg, const std::string& path, std::uintmax_t size) {
    std::ifstream in(jpeg, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), 2);
    const std::string segment = std::string("\xFF\xFE\xFF\xFF", 4) + std::string(65533, 'p');
    for (std::uintmax_t written = bytes.size(); written + segment.size() <= size; written += segment.size())
        out.write(segment.data(), std::streamsize(segment.size()));
    out.write(bytes.data() + 2, std::streamsize(bytes.size() - 2));
}

}

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pe-picture-file-memory";
    std::filesystem::create_directories(dir);
    const std::string jpeg = (dir / "small.jpg").string(), padded = (dir / "padded.jpg").string();
    TBitmap sample(506, 29);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 506; ++x)
            sample.SetPixel(x, y, RGB(x / 2, (x ^ y) * 7, y * 8));
    TJPEGImage::SaveBitmapToJpegFile(sample, jpeg);
    WritePadded(jpeg, padded, 60ULL << 20);

    const long before = PeakResidentKiB();
    TPicture picture;
    picture.LoadFromFile(padded);
    const long after = PeakResidentKiB();
    std::printf("%s: %.1f MiB, %d x %d pixels; peak resident size grew by %ld KiB\n", padded.c_str(),
                double(std::filesystem::file_size(padded)) / (1 << 20), picture.Width(), picture.Height(),
                after - before);
    std::filesystem::remove_all(dir);
}
