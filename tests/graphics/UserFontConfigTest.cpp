// A program of its own: the user's font configuration is read once per process, and this one
// names it before any font is resolved.
#include "graphics/FontEngine.h"
#include "graphics/TFont.h"
#include "support/TempFolder.h"
#include "text/AnsiString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

TFont FontNamed(const std::string& utf8Name) {
    TFont font;
    font.SetName(Utf8ToGbk(utf8Name));
    font.SetHeight(16);
    return font;
}

}  // namespace

// The user's configuration picks the face for a name the designs do not use; the designs' Song
// names keep resolving through ours, whatever the user's says about them.
TEST(UserFontConfig, DecidesEveryNameButTheSongFaces) {
    const std::filesystem::path folder = MakeTempFolder("pe-fonts-");
    const std::filesystem::path file = folder / "fonts.conf";
    std::ofstream(file) << R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <alias binding="same"><family>PE Chosen Face</family><prefer><family>WenQuanYi Zen Hei</family></prefer></alias>
  <alias binding="same"><family>宋体</family><prefer><family>WenQuanYi Zen Hei</family></prefer></alias>
</fontconfig>
)";
    setenv("FONTCONFIG_FILE", file.c_str(), 1);

    EXPECT_EQ(FontEngine::FamilyFor(FontNamed("PE Chosen Face"), U'密'), "WenQuanYi Zen Hei");
    EXPECT_EQ(FontEngine::FamilyFor(FontNamed("宋体"), U'密'), "AR PL UMing CN");
    // A name that the user's configuration does not know still ends in the Song faces.
    EXPECT_EQ(FontEngine::FamilyFor(FontNamed("PE Unknown Face"), U'密'), "AR PL UMing CN");

    unsetenv("FONTCONFIG_FILE");
    std::filesystem::remove_all(folder);
}
