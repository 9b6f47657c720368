#include "text/ConnectionPasswords.h"

namespace {

bool SameAsciiLetters(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the value after a password key that ends just before `at` starts (past "=" and blanks),
// or npos when no such key ends there.
std::size_t PasswordValueStart(std::string_view text, std::size_t at) {
    for (std::string_view key : {std::string_view("password"), std::string_view("pwd")}) {
        if (at < key.size() || !SameAsciiLetters(text.substr(at - key.size(), key.size()), key))
            continue;
        const std::size_t keyStart = at - key.size();
        // The key is a word of its own: at the start, after a separator or a blank.
        if (keyStart > 0 && text[keyStart - 1] != ';' && !IsBlank(text[keyStart - 1]) &&
            text[keyStart - 1] != '"' && text[keyStart - 1] != '\'' && text[keyStart - 1] != ':')
            continue;
        std::size_t pos = at;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (pos == text.size() || text[pos] != '=' || (pos + 1 < text.size() && text[pos + 1] == '='))
            continue;
        ++pos;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        return pos;
    }
    return std::string_view::npos;
}

// The end of a connection string value starting at `start`: a quoted value runs to its closing
// quote (a doubled quote stands for itself), any other to the next ";".
std::size_t ValueEnd(std::string_view text, std::size_t start) {
    if (start < text.size() && (text[start] == '"' || text[start] == '\'')) {
        const char quote = text[start];
        std::size_t pos = start + 1;
        while (pos < text.size()) {
            if (text[pos] == quote) {
                if (pos + 1 < text.size() && text[pos + 1] == quote) {
                    pos += 2;
                    continue;
                }
                return pos + 1;
            }
            ++pos;
        }
        return text.size();
    }
    const std::size_t end = text.find(';', start);
    return end == std::string_view::npos ? text.size() : end;
}

}

AnsiString HideConnectionPasswords(std::string_view text) {
    AnsiString out;
    std::size_t copied = 0;
    for (std::size_t at = 1; at <= text.size(); ++at) {
        const std::size_t start = PasswordValueStart(text, at);
        if (start == std::string_view::npos)
            continue;
        const std::size_t end = ValueEnd(text, start);
        out.append(text.substr(copied, start - copied));
        out += "***";
        copied = end;
        at = end;
    }
    out.append(text.substr(copied));
    return out;
}
