/*
 * Parses the allowed-includes table out of a Markdown document into a map from each folder to the
 * folders and header patterns it may use, and judges single include lines against it. FromMarkdown
 * fills the map and validates it. Refusal finds the including file's row by longest prefix through
 * FolderOf. It checks system headers against the standard sets and the row's patterns, and quoted
 * headers against the row's own folder and the folders that AddReach collects. ReadIncludes pulls
 * the include lines out of a source text, with their numbers and forms, for Refusal to judge.
 */
#include "layering/IncludeRules.h"

#include <algorithm>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

constexpr std::string_view kHeading = "## Allowed includes";

// The headers of ISO C; C++'s own have neither a dot nor a slash.
const std::set<std::string, std::less<>> kStandardC = {
    "assert.h", "complex.h", "ctype.h",  "errno.h",    "fenv.h",  "float.h",  "inttypes.h", "iso646.h",
    "limits.h", "locale.h",  "math.h",   "setjmp.h",   "signal.h", "stdalign.h", "stdarg.h", "stdatomic.h",
    "stdbool.h", "stddef.h", "stdint.h", "stdio.h",    "stdlib.h", "stdnoreturn.h", "string.h", "tgmath.h",
    "threads.h", "time.h",   "uchar.h",  "wchar.h",    "wctype.h"};

bool IsStandard(std::string_view header) {
    // A header with neither '.' nor '/' (for example "vector") counts as C++ standard; otherwise
    // only the kStandardC names do, so "unistd.h" does not.
    return header.find_first_of("./") == std::string_view::npos || kStandardC.contains(header);
}

bool Matches(std::string_view pattern, std::string_view header) {
    if (pattern.ends_with('*'))
        return header.starts_with(pattern.substr(0, pattern.size() - 1));
    return header == pattern;
}

bool IsLayer(std::string_view folder) {
    // A top-level layer has exactly one slash, its trailing one: "platform/" is a layer,
    // "platform/x11/" is not.
    return std::count(folder.begin(), folder.end(), '/') == 1;
}

// The `quoted` items of one table cell.
std::vector<std::string> Items(const std::string& cell) {
    std::vector<std::string> items;
    // Captures text between backticks; a cell holding only a dash yields no items, so its list is
    // empty.
    static const std::regex item("`([^`]+)`");
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), item); it != std::sregex_iterator(); ++it)
        items.push_back((*it)[1]);
    return items;
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    // substr(1) drops the leading '|', and getline then splits at each '|'. So "| a | b |" gives "
    // a " and " b ", with no empty cell after the last bar.
    std::stringstream stream(line.substr(1));
    std::string cell;
    while (std::getline(stream, cell, '|'))
        cells.push_back(cell);
    return cells;
}

}

// Only '|' lines under a '## ' heading equal to kHeading count. Rows whose first cell does not
// hold exactly one backticked item, such as the header row and the "|---|" separator, are skipped.
// Once every row is read, each folder a row names must have a row of its own.
IncludeRules IncludeRules::FromMarkdown(const std::string& markdown) {
    IncludeRules rules;
    std::istringstream lines(markdown);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        // Any other '## ' heading ends the section, so rows under later headings are ignored.
        if (line.starts_with("## "))
            inSection = line == kHeading;
        if (!inSection || !line.starts_with('|'))
            continue;
        const std::vector<std::string> cells = Cells(line);
        const std::vector<std::string> folder = cells.empty() ? std::vector<std::string>{} : Items(cells[0]);
        if (folder.size() != 1)
            continue;
        if (cells.size() < 3)
            throw std::runtime_error("the row of " + folder[0] + " has fewer than three columns");
        // A later row for the same folder replaces an earlier one.
        rules.m_rows[folder[0]] = {Items(cells[1]), Items(cells[2])};
    }
    if (rules.m_rows.empty())
        throw std::runtime_error("no table under \"" + std::string(kHeading) + "\"");
    for (const auto& [folder, row] : rules.m_rows)
        for (const std::string& named : row.Folders)
            if (!rules.m_rows.contains(named))
                throw std::runtime_error("the row of " + folder + " names " + named + ", which has no row");
    return rules;
}

// The longest matching prefix wins: for "platform/x11/A.cpp" both "platform/" and "platform/x11/"
// match, and the latter is returned. The pointer points into m_rows; it is null when no row
// matches.
const std::string* IncludeRules::FolderOf(std::string_view path) const {
    const std::string* best = nullptr;
    for (const auto& [folder, row] : m_rows)
        if (path.starts_with(folder) && (!best || folder.size() > best->size()))
            best = &folder;
    return best;
}

// Adds every folder the row names. Recursion continues only into newly added top-level layers, so
// a named sub-folder such as "platform/x11/" is reached, but its own row's folders are not. A
// folder already in reach is not followed again, which ends cycles.
void IncludeRules::AddReach(const std::string& folder, std::set<std::string>& reach) const {
    for (const std::string& named : m_rows.at(folder).Folders) {
        if (!reach.insert(named).second || !IsLayer(named))
            continue;
        AddReach(named, reach);
    }
}

std::vector<std::string> IncludeRules::Folders() const {
    std::vector<std::string> folders;
    for (const auto& [folder, row] : m_rows)
        folders.push_back(folder);
    return folders;
}

std::string IncludeRules::Refusal(const std::string& file, const std::string& header, IncludeForm form) const {
    const std::string* own = FolderOf(file);
    if (!own)
        return "no row of the table covers the folder of " + file;
    // For angled and macro includes, a standard header passes only in angled form; otherwise the
    // row's own patterns decide, so a macro name must match one of them.
    if (form != IncludeForm::Quoted) {
        if (form == IncludeForm::Angled && IsStandard(header))
            return {};
        for (const std::string& pattern : m_rows.at(*own).Headers)
            if (Matches(pattern, header))
                return {};
        return *own + " may not include the system header " + header;
    }
    // A quoted header without '/' is relative to the includer's folder: "B.h" from "toolkit/A.cpp"
    // becomes "toolkit/B.h".
    const std::string target = header.find('/') == std::string::npos ? *own + header : header;
    const std::string* theirs = FolderOf(target);
    if (!theirs)
        return header + " lies in no folder of the table";
    // A file in a sub-folder without a row of its own belongs to its parent's row, so such files
    // and the parent's files include each other freely.
    if (*theirs == *own)
        return {};
    std::set<std::string> reach;
    AddReach(*own, reach);
    if (reach.contains(*theirs))
        return {};
    return *own + " may not include " + header + " (" + *theirs + ")";
}

std::vector<IncludeLine> ReadIncludes(const std::string& source) {
    // Allows blanks before '#' and around it. Group 1 is the opening '<' or '"', group 2 the name,
    // and group 3 a macro identifier. A line that begins with "//" fails the "^\s*#" anchor, so
    // commented-out includes are skipped.
    static const std::regex include(R"(^\s*#\s*include\s*(?:([<"])([^>"]+)[>"]|([A-Za-z_][A-Za-z0-9_]*)))");
    std::vector<IncludeLine> result;
    std::istringstream lines(source);
    std::string line;
    // Lines are numbered from 1, and lines that do not match still advance the count.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        if (match[3].matched)
            result.push_back({number, match[3], IncludeForm::Macro});
        else
            result.push_back({number, match[2], match[1] == "\"" ? IncludeForm::Quoted : IncludeForm::Angled});
    }
    return result;
}
