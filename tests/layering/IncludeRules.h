#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// "header.h", <header.h>, or a macro naming the header (FreeType's FT_FREETYPE_H).
enum class IncludeForm { Quoted, Angled, Macro };

// The table of allowed includes in docs/architecture.md, and the verdict on one include.
//
// Each row names a folder under src/, the folders it may include from src/, and the headers it
// may include beyond the C and C++ standard libraries ("X11/*" and "FT_*" match by prefix; a
// macro include such as FT_FREETYPE_H is matched by its name). A file belongs to the row of the
// longest folder that contains it. It may include its own row's files, the folders its row
// names, and what every named top-level layer may include in turn; a sub-folder with a row of
// its own (a backend, an engine) is reachable only where it is named itself.
class IncludeRules {
public:
    // Reads the table under the heading "## Allowed includes". Throws std::runtime_error when
    // there is none or a row names a folder that has no row.
    static IncludeRules FromMarkdown(const std::string& markdown);

    // The folders that have a row, each ending in "/".
    std::vector<std::string> Folders() const;

    // Why `file` (a path under src/) may not include `header`, or an empty string when it may.
    std::string Refusal(const std::string& file, const std::string& header, IncludeForm form) const;

private:
    struct Row {
        std::vector<std::string> Folders;
        std::vector<std::string> Headers;
    };
    const std::string* FolderOf(std::string_view path) const;
    void AddReach(const std::string& folder, std::set<std::string>& reach) const;

    std::map<std::string, Row> m_rows;
};

// One #include line of a source file.
struct IncludeLine {
    int Line;
    std::string Header;
    IncludeForm Form;
};
std::vector<IncludeLine> ReadIncludes(const std::string& source);
