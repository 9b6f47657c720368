/*
 * Checks every C and C++ source under src/ against the allowed-includes table in
 * docs/architecture.md, and tests the table reader and the include parser on a small inline table.
 * The tests on the real tree read files relative to PE_SOURCE_DIR, parse the table with
 * IncludeRules::FromMarkdown and take include lines from ReadIncludes. Each nonempty Refusal is
 * reported as a failure that names the file and the line. The inline tests fix the verdicts for
 * each include form, the parse errors FromMarkdown raises, and the numbers and forms ReadIncludes
 * reports.
 */
#include "layering/IncludeRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode so its bytes reach the parser unchanged; throws if the file
// cannot be opened, which fails the calling test.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(Layering, EveryIncludeUnderSrcIsOneTheArchitectureAllows) {
    const fs::path root = PE_SOURCE_DIR;
    const IncludeRules rules = IncludeRules::FromMarkdown(ReadFile(root / "docs/architecture.md"));
    std::vector<fs::path> files;
    // Only regular files ending in .h, .cpp or .c are checked.
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".c"))
            files.push_back(entry.path());
    }
    // Sorting gives failures a stable order, since directory iteration order is unspecified.
    std::sort(files.begin(), files.end());
    // Fewer than about a hundred files would suggest a wrong root, and a near-empty scan would
    // pass without checking anything.
    ASSERT_GT(files.size(), 100u);
    for (const fs::path& file : files) {
        // Paths are relative to src/ and use '/' separators, the form the table's folder prefixes
        // match.
        const std::string relative = fs::relative(file, root / "src").generic_string();
        for (const IncludeLine& include : ReadIncludes(ReadFile(file))) {
            const std::string refusal = rules.Refusal(relative, include.Header, include.Form);
            if (!refusal.empty())
                ADD_FAILURE() << "src/" << relative << ":" << include.Line << ": " << refusal
                              << " (the table under \"Allowed includes\" in docs/architecture.md)";
        }
    }
}

TEST(Layering, EveryRowOfTheTableIsAFolderUnderSrc) {
    const fs::path root = PE_SOURCE_DIR;
    const IncludeRules rules = IncludeRules::FromMarkdown(ReadFile(root / "docs/architecture.md"));
    // Every folder with a row must exist, so a misspelt or stale row cannot silently match
    // nothing.
    for (const std::string& folder : rules.Folders())
        EXPECT_TRUE(fs::is_directory(root / "src" / folder)) << folder << " has a row but no folder under src/";
}

// In this inline table, the header and separator rows are skipped because their first cells hold
// no single backticked item. The "tests/" row is ignored because it lies under another heading.
const char* const kTable = R"(# Architecture

## Allowed includes

| Folder | From src/ | System headers |
|---|---|---|
| `text/` | — | `iconv.h` |
| `graphics/` | `text/` | `png.h`, `FT_*`, `fontconfig/*` |
| `platform/` | `graphics/` | — |
| `platform/x11/` | `platform/` | `X11/*` |
| `toolkit/` | `platform/` | — |
| `plugin/` | `toolkit/`, `platform/x11/` | — |

## Beside src/

| `tests/` | `plugin/` | `X11/*` |
)";

TEST(Layering, RulesFollowTheTable) {
    const IncludeRules rules = IncludeRules::FromMarkdown(kTable);
    struct Case {
        const char* File;
        const char* Header;
        IncludeForm Form;
        bool Allowed;
    };
    constexpr IncludeForm Q = IncludeForm::Quoted, A = IncludeForm::Angled, M = IncludeForm::Macro;
    // "toolkit/" reaches "text/" through "platform/" and "graphics/", all top-level layers.
    // "platform/x11/" is reachable only from "plugin/", which names it. Even so, "plugin/" may not
    // include "X11/Xlib.h", because header patterns are not inherited through named folders.
    const Case cases[] = {
        {"toolkit/A.cpp", "toolkit/B.h", Q, true},
        {"toolkit/design/A.cpp", "toolkit/B.h", Q, true},
        {"toolkit/A.cpp", "toolkit/design/B.h", Q, true},
        {"toolkit/A.cpp", "B.h", Q, true},
        {"toolkit/A.cpp", "text/AnsiString.h", Q, true},
        {"graphics/A.cpp", "toolkit/TControl.h", Q, false},
        {"text/A.cpp", "graphics/TBitmap.h", Q, false},
        {"toolkit/A.cpp", "platform/x11/X11Window.h", Q, false},
        {"platform/A.cpp", "platform/x11/X11Window.h", Q, false},
        {"plugin/A.cpp", "platform/x11/X11Platform.h", Q, true},
        {"platform/x11/A.cpp", "graphics/TBitmap.h", Q, true},
        {"platform/x11/A.cpp", "toolkit/TControl.h", Q, false},
        {"toolkit/A.cpp", "forms/B.h", Q, false},
        {"misc/A.cpp", "text/AnsiString.h", Q, false},
        {"platform/x11/A.cpp", "X11/Xlib.h", A, true},
        {"platform/x11/A.cpp", "X11/extensions/XShm.h", A, true},
        {"toolkit/A.cpp", "X11/Xlib.h", A, false},
        {"plugin/A.cpp", "X11/Xlib.h", A, false},
        {"graphics/A.cpp", "FT_FREETYPE_H", M, true},
        {"text/A.cpp", "FT_FREETYPE_H", M, false},
        {"graphics/A.cpp", "fontconfig/fontconfig.h", A, true},
        {"graphics/A.cpp", "pngconf.h", A, false},
        {"text/A.cpp", "vector", A, true},
        {"text/A.cpp", "stdint.h", A, true},
        {"text/A.cpp", "unistd.h", A, false},
        {"text/A.cpp", "iconv.h", A, true},
    };
    for (const Case& c : cases) {
        const std::string refusal = rules.Refusal(c.File, c.Header, c.Form);
        EXPECT_EQ(refusal.empty(), c.Allowed) << c.File << " including " << c.Header << ": " << refusal;
    }
    // Fixes the exact refusal text: own folder, header, then the header's folder in brackets.
    EXPECT_EQ(rules.Refusal("toolkit/A.cpp", "platform/x11/X11Window.h", IncludeForm::Quoted),
              "toolkit/ may not include platform/x11/X11Window.h (platform/x11/)");
}

TEST(Layering, TableWithoutItsHeadingOrNamingAFolderWithoutRowIsRefused) {
    // The first input has no heading, so nothing is read and the empty map throws. In the second,
    // "platfrom/" names no row. In the third, the row has fewer than three columns.
    EXPECT_THROW(IncludeRules::FromMarkdown("| `text/` | — | — |\n"), std::runtime_error);
    EXPECT_THROW(IncludeRules::FromMarkdown("## Allowed includes\n| `toolkit/` | `platfrom/` | — |\n"),
                 std::runtime_error);
    EXPECT_THROW(IncludeRules::FromMarkdown("## Allowed includes\n| `toolkit/` |\n"), std::runtime_error);
}

TEST(Layering, IncludeLinesAreReadWithTheirNumbersAndForms) {
    const std::vector<IncludeLine> lines =
        ReadIncludes("#include \"a/b.h\"\n// #include <c.h>\n  #  include <d/e.h>\n#include FT_FREETYPE_H\nint x;\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Line, 1);
    EXPECT_EQ(lines[0].Header, "a/b.h");
    EXPECT_EQ(lines[0].Form, IncludeForm::Quoted);
    EXPECT_EQ(lines[1].Line, 3);
    EXPECT_EQ(lines[1].Header, "d/e.h");
    EXPECT_EQ(lines[1].Form, IncludeForm::Angled);
    EXPECT_EQ(lines[2].Header, "FT_FREETYPE_H");
    EXPECT_EQ(lines[2].Form, IncludeForm::Macro);
}

}
