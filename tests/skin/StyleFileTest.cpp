/*
 * Tests that ReadSelectStyle returns the selectstyle attribute of an XML file's document element,
 * with references resolved and a declared GBK or GB2312 encoding converted. Malformed files must
 * fail with an Exception whose message names the file. A missing file must raise EFOpenError with
 * the system's reason. GetSkinPathFrom must build the style folder from that value, and a copied
 * probe program must resolve its root from its own folder. Each test writes ImageStyle.XML into a
 * TempDir before it reads.
 */
#include "graphics/CoreTestSupport.h"
#include "graphics/GraphicsErrors.h"
#include "skin/SkinPath.h"
#include "skin/StyleFile.h"
#include "support/MissingFileReason.h"
#include "text/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// Copies the string's bytes unchanged, so cases can put raw non-UTF-8 bytes such as the GBK ones
// into the file.
void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

struct TStyleCase {
    const char* Name;
    const char* Xml;
    const char* Style;
};

// Name labels a failure, Xml is the whole file and Style is the expected result; an empty Style
// means no usable attribute. Attribute-name letter case is ignored, while the value is kept
// verbatim, spaces included.
const TStyleCase kStyleCases[] = {
    {"plain", "<Skin selectstyle=\"Blue\"/>", "Blue"},
    {"other letter case", "<?xml version=\"1.0\"?>\n<x SelectStyle=\"Jade\" other=\"1\"/>", "Jade"},
    {"on a child element only", "<root><style selectstyle=\"Blue\"/></root>", ""},
    {"empty", "<root selectstyle=\"\"/>", ""},
    {"absent", "<root other=\"Blue\"/>", ""},
    {"verbatim, no trimming", "<root selectstyle=\" a b \"/>", " a b "},
    {"references resolved", "<!DOCTYPE r [<!ENTITY c \"Bl\">]><r selectstyle=\"&c;u&#101;&amp;\"/>", "Blue&"},
    {"comment before the element", "<!-- skin --><r selectstyle=\"Blue\"/>", "Blue"},
    {"GBK declared", "<?xml version=\"1.0\" encoding=\"GBK\"?><r selectstyle=\"\xC0\xB6\"/>", "\xE8\x93\x9D"},
    {"GB2312 declared", "<?xml version='1.0' encoding = 'gb2312' ?>\n<r selectstyle=\"\xC0\xB6\"/>", "\xE8\x93\x9D"},
    {"invalid GBK", "<?xml version=\"1.0\" encoding=\"GBK\"?><r selectstyle=\"\xFF" "a\"/>", "\xEF\xBF\xBD" "a"},
};

// Every case overwrites the same file, so each read sees only that case's text.
TEST(StyleFile, ReadsSelectStyleOfTheDocumentElementOnly) {
    TempDir dir;
    for (const TStyleCase& c : kStyleCases) {
        WriteText(dir.File("ImageStyle.XML"), c.Xml);
        // Streaming c.Name tells which case of the table failed.
        EXPECT_EQ(ReadSelectStyle(dir.File("ImageStyle.XML")), c.Style) << c.Name;
    }
}

struct TBadCase {
    const char* Name;
    std::string Xml;
    const char* Reason;
};

TEST(StyleFile, MalformedOrHostileFilesFailWithAClearMessage) {
    // Builds a chain of nested entities in which each one expands to four copies of the one before
    // it.
    std::string laughs = "<!DOCTYPE r [<!ENTITY a0 \"lol\">";
    // Appended piece by piece: "literal" + std::string&& draws a false -Wrestrict from the
    // Windows cross compiler (GCC 12).
    for (int i = 1; i <= 12; ++i) {
        // For i = 3 this is "&a2;", a reference to the entity from the previous round.
        const std::string previous = std::string("&a").append(std::to_string(i - 1)).append(";");
        laughs.append("<!ENTITY a").append(std::to_string(i)).append(" \"");
        // With four references per level, a12 expands to 3 × 4^12 = 50,331,648 characters, far
        // past the 5000-character value that the overlong case already expects to be refused.
        for (int copy = 0; copy < 4; ++copy)
            laughs += previous;
        laughs += "\">";
    }
    laughs += "]><r selectstyle=\"&a12;\"/>";
    // Every case expects a reason text that is found by substring, not an exact message.
    const TBadCase cases[] = {
        {"empty file", "", "the file is empty"},
        {"overlong value", "<!DOCTYPE r [<!ENTITY a \"" + std::string(5000, 'x') + "\">]><r selectstyle=\"&a;\"/>",
         "cannot be read"},
        {"no element", "<?xml version=\"1.0\"?><!-- nothing -->", "cannot be read"},
        {"unclosed", "<root selectstyle=\"Blue\">", "cannot be read"},
        {"two roots", "<a/><b/>", "cannot be read"},
        {"undeclared entity", "<r selectstyle=\"&nope;\"/>", "cannot be read"},
        {"entity expansion", laughs, "cannot be read"},
        {"external entity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"/etc/hostname\">]><r selectstyle=\"&e;\"/>",
         "cannot be read"},
    };
    TempDir dir;
    // The one file is rewritten per case, so the expected file name in the message stays the same.
    for (const TBadCase& c : cases) {
        WriteText(dir.File("ImageStyle.XML"), c.Xml);
        try {
            ReadSelectStyle(dir.File("ImageStyle.XML"));
            ADD_FAILURE() << c.Name << ": no error";
        } catch (const EFOpenError&) {
            ADD_FAILURE() << c.Name << ": reported as a missing file";
        } catch (const Exception& error) {
            // Both the reason and the file name must appear, so a maintainer can tell from the
            // message which file is bad and why.
            EXPECT_NE(error.Message().find(c.Reason), std::string::npos) << c.Name << ": " << error.Message();
            EXPECT_NE(error.Message().find("ImageStyle.XML"), std::string::npos) << c.Name;
        }
    }
}

// No file is written, so the read must fail at opening, and the message must end with the same
// system text MissingFileReason produces.
TEST(StyleFile, MissingFileIsAFileOpenError) {
    TempDir dir;
    try {
        ReadSelectStyle(dir.File("ImageStyle.XML"));
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file \"" + dir.File("ImageStyle.XML") + "\". " + MissingFileReason());
    }
}

TEST(SkinPath, StyleFolderIsUnderImagesOfTheRoot) {
    TempDir dir;
    // The root ends in a separator, as the concatenations below rely on.
    std::string root = dir.File("");
    WriteText(root + "ImageStyle.XML", "<Skin selectstyle=\"Blue\"/>");
    EXPECT_EQ(GetSkinPathFrom(root), root + "Images" + kPathSeparator + "Blue" + kPathSeparator);
    WriteText(root + "ImageStyle.XML", "<Skin/>");
    // With no attribute the style is empty, so the path has two separators in a row.
    EXPECT_EQ(GetSkinPathFrom(root), root + "Images" + kPathSeparator + kPathSeparator);
}

// Runs `program` with `folder` as its working directory and returns what it printed.
std::string RunIn(const std::string& folder, const std::string& program) {
#ifdef _WIN32
    // /d lets cd also switch drives when the temporary folder is on another drive than the current
    // one.
    const std::string command = "cd /d \"" + folder + "\" && \"" + program + "\"";
#else
    const std::string command = "cd '" + folder + "' && '" + program + "'";
#endif
    std::string out;
    // Only the program's standard output comes back through the pipe.
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    std::size_t n;
    // Reads until fread returns 0, at end of output.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// The real lookup: a program copied into its own folder, started from another working directory
// that holds a style file of its own, finds the skin beside itself.
TEST(SkinPath, RootIsTheProgramsFolderNotTheWorkingDirectory) {
    TempDir program;
    TempDir elsewhere;
    // Keeps the probe's own extension, so on Windows the copy still ends in the extension it needs
    // to run.
    const std::string probe = program.File("probe" + std::filesystem::path(SKIN_PATH_PROBE).extension().string());
    std::filesystem::copy_file(SKIN_PATH_PROBE, probe);
    WriteText(program.File("ImageStyle.XML"), "<Skin selectstyle=\"Blue\"/>");
    // A second style file in the working directory; its value Wrong must never show up in the
    // output.
    WriteText(elsewhere.File("ImageStyle.XML"), "<Skin selectstyle=\"Wrong\"/>");

    // The probe prints the skin path it resolves; it must name Blue under the program's folder.
    EXPECT_EQ(RunIn(elsewhere.File(""), probe), program.File("") + "Images" + kPathSeparator + "Blue" + kPathSeparator);

    // With the program's own file gone, the probe must report that file as missing instead of
    // falling back to the working directory's file.
    std::filesystem::remove(program.File("ImageStyle.XML"));
    EXPECT_EQ(RunIn(elsewhere.File(""), probe),
              "error: Cannot open file \"" + program.File("ImageStyle.XML") + "\". " + MissingFileReason());
}

}
