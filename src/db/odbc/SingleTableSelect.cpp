/*
 * Recognizes query text of the form SELECT * FROM name, optionally followed by WHERE or ORDER BY
 * and a semicolon, and returns the table name without its quotes. Tokens splits the text into bare
 * words, quoted identifiers, literals and single punctuation characters. IsKeyword compares a bare
 * word with an upper-case keyword regardless of case, and IsPunctuation matches only tokens that
 * were neither words nor quoted. SingleTableOf checks the first tokens against the pattern and
 * then rejects any later keyword or semicolon that could read other tables or run a second
 * statement.
 */
#include "db/odbc/SingleTableSelect.h"

#include <cctype>
#include <vector>

namespace {

struct TToken {
    std::string Text;     // an identifier unquoted, a literal or punctuation as written
    bool Word = false;    // a bare word, which may be a keyword
    bool Quoted = false;  // an identifier in quotes or brackets
};

bool IsWordChar(char c) {
    // Bytes of 0x80 and above count as word characters, so a name in multibyte GBK text stays one
    // word.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Splits the text into words, quoted identifiers, literals and single punctuation characters;
// a text whose quotes are not closed yields no tokens.
std::vector<TToken> Tokens(const std::string& sql) {
    std::vector<TToken> tokens;
    std::size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (IsWordChar(c)) {
            std::size_t end = i;
            while (end < sql.size() && IsWordChar(sql[end]))
                ++end;
            tokens.push_back({sql.substr(i, end - i), true, false});
            i = end;
        } else if (c == '"' || c == '`' || c == '[' || c == '\'') {
            char close = c == '[' ? ']' : c;
            std::string text;
            std::size_t end = i + 1;
            for (;; ++end) {
                if (end >= sql.size())
                    return {};
                if (sql[end] == close) {
                    // A doubled closing quote stands for one quote character, so "a""b" gives a"b.
                    // Brackets have no such escape: "[a]]" gives a followed by a "]" punctuation
                    // token.
                    if (end + 1 < sql.size() && sql[end + 1] == close && close != ']') {
                        text += close;
                        ++end;
                        continue;
                    }
                    break;
                }
                text += sql[end];
            }
            // A literal keeps only the text "'" and is neither a word nor quoted, so nothing
            // inside it can match a keyword.
            tokens.push_back({c == '\'' ? "'" : text, false, c != '\''});
            i = end + 1;
        } else {
            tokens.push_back({std::string(1, c), false, false});
            ++i;
        }
    }
    return tokens;
}

bool IsKeyword(const TToken& token, const char* keyword) {
    if (!token.Word)
        return false;
    std::string upper;
    for (char c : token.Text)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == keyword;
}

bool IsPunctuation(const TToken& token, const char* text) {
    return !token.Word && !token.Quoted && token.Text == text;
}

}  // namespace

std::string SingleTableOf(const AnsiString& sql) {
    std::vector<TToken> tokens = Tokens(sql);
    // Only one trailing semicolon is dropped; any other semicolon makes the loop below reject the
    // text.
    if (!tokens.empty() && IsPunctuation(tokens.back(), ";"))
        tokens.pop_back();
    // SELECT * FROM name, then nothing but a condition or an order.
    if (tokens.size() < 4 || !IsKeyword(tokens[0], "SELECT") || !IsPunctuation(tokens[1], "*") ||
        !IsKeyword(tokens[2], "FROM") || !(tokens[3].Word || tokens[3].Quoted))
        return {};
    // "SELECT * FROM t WHERE a = 1" passes this test. "SELECT * FROM t, u", "SELECT * FROM t AS x"
    // and "SELECT * FROM s.t" fail, because token 4 is not WHERE or ORDER BY.
    if (tokens.size() > 4 && !IsKeyword(tokens[4], "WHERE") &&
        !(IsKeyword(tokens[4], "ORDER") && tokens.size() > 5 && IsKeyword(tokens[5], "BY")))
        return {};
    // Keywords are looked for anywhere after the table, so "WHERE id IN (SELECT ...)" is rejected.
    // A quoted identifier spelled like a keyword is not a word and does not cause a rejection.
    for (std::size_t i = 4; i < tokens.size(); ++i) {
        for (const char* keyword : {"SELECT", "INTO", "JOIN", "UNION", "GROUP", "HAVING"}) {
            if (IsKeyword(tokens[i], keyword))
                return {};
        }
        if (IsPunctuation(tokens[i], ";"))
            return {};
    }
    return tokens[3].Text;
}
