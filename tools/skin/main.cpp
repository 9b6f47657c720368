// Draws the default skin: ImageStyle.XML and one picture folder per style.
//   skin-generator <skins folder>
#include "DialogPictures.h"
#include "FramePictures.h"
#include "SkinTheme.h"
#include "graphics/TJPEGImage.h"
#include "skin/SkinFiles.h"
#include "text/Exception.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Creates the style folder (and any missing parents), then renders every picture of one theme and
// saves each under its SkinFiles name: the four frame pieces as JPEG at quality 95, all the
// buttons, the banner and the bar as BMP.
void WriteStyle(const TSkinTheme& theme, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    auto bmp = [&](const TBitmap& bitmap, const char* name) { bitmap.SaveToBmpFile((folder / name).string()); };
    auto jpg = [&](const TBitmap& bitmap, const char* name) {
        TJPEGImage::SaveBitmapToJpegFile(bitmap, (folder / name).string(), 95);
    };
    using namespace SkinFiles;
    jpg(TitleBarPicture(theme), FrameTop);
    jpg(LeftEdgePicture(theme), FrameLeft);
    jpg(RightEdgePicture(theme), FrameRight);
    jpg(BottomEdgePicture(theme), FrameBottom);
    // The first flag picks the maximized picture (Max*) over the normal one, and the second picks
    // the pointer-over (Hot) face.
    bmp(MaximizeButtonPicture(theme, false, false), NormalUp);
    bmp(MaximizeButtonPicture(theme, false, true), NormalHot);
    bmp(MaximizeButtonPicture(theme, true, false), MaxUp);
    bmp(MaximizeButtonPicture(theme, true, true), MaxHot);
    bmp(CloseButtonPicture(theme, false), CloseUp);
    bmp(CloseButtonPicture(theme, true), CloseHot);
    bmp(MinimizeButtonPicture(theme, false), MinUp);
    bmp(MinimizeButtonPicture(theme, true), MinHot);
    bmp(BannerIconPicture(theme), BannerIcon);
    bmp(BannerTitlePicture(theme), BannerTitle);
    bmp(ButtonBarPicture(theme), ButtonBar);
    // One bar button picture for each of the four TBarButtonState values.
    bmp(BarButtonPicture(theme, TBarButtonState::Up), BarButtonUp);
    bmp(BarButtonPicture(theme, TBarButtonState::Down), BarButtonDown);
    bmp(BarButtonPicture(theme, TBarButtonState::Hot), BarButtonHot);
    bmp(BarButtonPicture(theme, TBarButtonState::Disable), BarButtonDisable);
}

}

int main(int argc, char** argv) {
    // Exits with 2 on wrong usage, 1 on any std::exception and 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <skins folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path root = argv[1];
    try {
        // Each theme gets a folder named by its Name under ImagesFolder.
        for (const TSkinTheme* theme : {&kBlueTheme, &kJadeTheme})
            WriteStyle(*theme, root / SkinFiles::ImagesFolder / theme->Name);
        // Written only after every picture has been saved, so an exception while drawing leaves no
        // new style file; binary mode keeps the "\n" endings unchanged.
        std::ofstream style(root / SkinFiles::StyleFile, std::ios::binary);
        // selectstyle names the Blue theme, which must match one of the folders written above.
        style << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<!-- The style in use: the name of a folder under Images. -->\n"
                 "<ImageStyle selectstyle=\"" << kBlueTheme.Name << "\"/>\n";
        // flush reports a failed open as well as a failed write, because both leave the stream in
        // a failed state.
        if (!style.flush())
            throw Exception("Cannot write " + (root / SkinFiles::StyleFile).string());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "skin-generator: %s\n", error.what());
        return 1;
    }
    return 0;
}
