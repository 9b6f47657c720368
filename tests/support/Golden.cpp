/*
 * Compares a rendered bitmap with a PNG golden under the source tree, or rewrites the golden when
 * PE_UPDATE_GOLDEN is 1. On any mismatch it saves the actual image under the build folder and
 * returns a message; an empty string means a match.
 */
#include "support/Golden.h"

#include "graphics/TPicture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// The Windows build draws with FreeType and libjpeg built for it from the same sources: a few
// antialiased or decoded pixels there round one step apart from the Linux build that made the
// goldens. Elsewhere pictures compare exactly.
bool SamePixel(TColor a, TColor b) {
#ifdef _WIN32
    // Allows a difference of at most one per channel: 200 and 201 match, 200 and 202 do not.
    auto near = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return near(GetRValue(a), GetRValue(b)) && near(GetGValue(a), GetGValue(b)) && near(GetBValue(a), GetBValue(b));
#else
    return a == b;
#endif
}

std::string KeepActual(const TBitmap& image, const std::string& name) {
    // The image is saved as golden-actual/<name>.png under the build folder, and the path is
    // returned for the failure message.
    std::filesystem::path actual = std::filesystem::path(PE_BINARY_DIR) / "golden-actual" / (name + ".png");
    std::filesystem::create_directories(actual.parent_path());
    image.SaveToPngFile(actual.string());
    return "; this run's image is " + actual.string();
}

}

std::string CompareGolden(const TBitmap& image, const std::string& name) {
    const std::string golden = std::string(PE_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    const char* update = std::getenv("PE_UPDATE_GOLDEN");
    // Only the exact value "1" turns on update mode; any other value compares.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        image.SaveToPngFile(golden);
        return {};
    }
    if (!std::filesystem::exists(golden))
        return "no golden " + golden + " (run with PE_UPDATE_GOLDEN=1 to make it)" + KeepActual(image, name);
    TPicture picture;
    picture.LoadFromFile(golden);
    const TBitmap& expected = picture.Bitmap();
    std::ostringstream diff;
    // The size is checked first, since the pixel loop indexes both images with the actual image's
    // bounds.
    if (expected.Width() != image.Width() || expected.Height() != image.Height()) {
        diff << name << ": size " << image.Width() << "x" << image.Height() << ", golden " << expected.Width()
             << "x" << expected.Height() << KeepActual(image, name);
        return diff.str();
    }
    int count = 0;
    TPoint first{-1, -1};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (!SamePixel(image.GetPixel(x, y), expected.GetPixel(x, y)) && count++ == 0)
                first = {x, y};
    if (count == 0)
        return {};
    diff << name << ": " << count << " pixels differ, the first at (" << first.X << ", " << first.Y << ")"
         << KeepActual(image, name);
    return diff.str();
}
