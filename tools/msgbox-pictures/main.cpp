// Writes the message dialog's pictures into the folder given as the only argument (src/forms):
// the background, the three icons and the up, hot and down faces of its three buttons, as
// 24-bit BMP files named TfrmMsg_*.bmp.
#include "MsgPictures.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: msgbox-pictures <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    auto save = [&](const TBitmap& bitmap, const std::string& name) {
        bitmap.SaveToBmpFile((folder / ("TfrmMsg_" + name + ".bmp")).string());
    };
    try {
        std::filesystem::create_directories(folder);
        save(BackgroundPicture(), "Background");
        save(IconPicture(TMsgIcon::Information), "Information");
        save(IconPicture(TMsgIcon::Question), "Question");
        save(IconPicture(TMsgIcon::Error), "Error");
        for (const char* button : {"btnOK", "btnCancel", "btnNo"}) {
            save(ButtonFacePicture(TFaceState::Up), std::string(button) + "_Up");
            save(ButtonFacePicture(TFaceState::Hot), std::string(button) + "_Hot");
            save(ButtonFacePicture(TFaceState::Down), std::string(button) + "_Down");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "msgbox-pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
