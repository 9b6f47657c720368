/*
 * Turns design text into a tree of TDesignObject: TLexer cuts the UTF-8 text into identifiers,
 * integers, strings and symbols while counting lines, and TParser reads objects, properties and
 * values by recursive descent with one token of lookahead. String characters are gathered as code
 * points and converted to GBK only once a string, with its '+' parts, is complete. Every error
 * throws EDesignError carrying the design's name, the line and the offending text.
 */
#include "toolkit/design/DesignParser.h"

#include "text/CharCodec.h"

#include <cstdint>
#include <cstdio>

namespace {

// A decoded U+FFFD is an error unless the text really held these three bytes.
constexpr char32_t kReplacementChar = U'\uFFFD';
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

enum class TTokenKind { Identifier, Integer, String, Symbol, End };

struct TToken {
    TTokenKind Kind = TTokenKind::End;
    std::string Text;          // identifier, symbol, or the source text of a number or string
    std::int64_t Integer = 0;
    std::u32string Chars;      // the characters of a string
    // The line of the token's first character, for error messages.
    int Line = 1;
};

// Digits and '.' may follow the start, so a dotted name like Font.Name is one identifier token.
bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Valid only for digits and hex letters; c | 0x20 lowers A to F, so 'C' gives 'c' - 'a' + 10 = 12.
int HexValue(char c) { return IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

class TLexer {
public:
    TLexer(std::string_view text, const std::string& design) : m_text(text), m_design(design) {
        // A leading UTF-8 byte-order mark is skipped.
        if (m_text.starts_with("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    TToken Next() {
        SkipBlanks();
        TToken token;
        token.Line = m_line;
        // At the end of the text the token stays End, and each further call returns End again.
        if (m_pos >= m_text.size())
            return token;
        const char c = m_text[m_pos];
        if (IsIdentifierStart(c)) {
            token.Kind = TTokenKind::Identifier;
            const std::size_t start = m_pos;
            while (m_pos < m_text.size() && (IsIdentifierStart(m_text[m_pos]) || IsDigit(m_text[m_pos]) ||
                                             m_text[m_pos] == '.'))
                ++m_pos;
            token.Text = m_text.substr(start, m_pos - start);
            // A trailing dot, as in Font., is refused.
            if (token.Text.back() == '.')
                Fail(token.Line, token.Text, "malformed name");
        } else if (IsDigit(c) || c == '$' || c == '-') {
            ReadInteger(token);
        } else if (c == '\'' || c == '#') {
            ReadString(token);
        } else if (std::string_view("=:[](),+").find(c) != std::string_view::npos) {
            token.Kind = TTokenKind::Symbol;
            token.Text = std::string(1, c);
            ++m_pos;
        } else {
            // '{' gets its own message pointing to picture files.
            Fail(m_line, std::string(1, c), c == '{' ? "binary data is not supported; name a picture file instead"
                                                   : "unexpected character");
        }
        return token;
    }

    [[noreturn]] void Fail(int line, const std::string& name, const std::string& reason) const {
        throw EDesignError(m_design, line, name, reason + (name.empty() ? "" : " \"" + name + "\""));
    }

private:
    void SkipBlanks() {
        // Any byte up to space, control bytes included, is blank; only LF counts a line, so CR LF
        // and LF files give the same line numbers.
        while (m_pos < m_text.size() && static_cast<unsigned char>(m_text[m_pos]) <= ' ') {
            if (m_text[m_pos] == '\n')
                ++m_line;
            ++m_pos;
        }
    }

    void ReadInteger(TToken& token) {
        token.Kind = TTokenKind::Integer;
        const std::size_t start = m_pos;
        const bool negative = m_text[m_pos] == '-';
        if (negative)
            ++m_pos;
        const bool hex = m_pos < m_text.size() && m_text[m_pos] == '$';
        if (hex)
            ++m_pos;
        const std::size_t digits = m_pos;
        std::uint64_t magnitude = 0;
        while (m_pos < m_text.size() && (hex ? IsHexDigit(m_text[m_pos]) : IsDigit(m_text[m_pos]))) {
            // The check before each digit keeps magnitude * 16 + 15 within INT64_MAX, so the
            // negation and cast below cannot overflow; the error text includes the digit that
            // would not fit.
            if (magnitude > (std::uint64_t(INT64_MAX) >> 4))
                Fail(m_line, std::string(m_text.substr(start, m_pos + 1 - start)), "number out of range");
            magnitude = magnitude * (hex ? 16 : 10) + HexValue(m_text[m_pos]);
            ++m_pos;
        }
        const std::size_t end = m_pos;
        // Letters, digits or dots right after the digits join the token text so the error names
        // the whole word: 12px fails as malformed number "12px".
        while (m_pos < m_text.size() && (IsIdentifierStart(m_text[m_pos]) || IsDigit(m_text[m_pos]) ||
                                         m_text[m_pos] == '.'))
            ++m_pos;
        token.Text = m_text.substr(start, m_pos - start);
        // m_pos == digits catches a '-', '$' or '-$' with no digits after it.
        if (m_pos == digits || m_pos != end)
            Fail(m_line, token.Text, "malformed number");
        // Example: -$1F gives magnitude 31 and Integer -31.
        token.Integer = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    }

    // Quoted parts and #codes written without blanks between them form one string.
    void ReadString(TToken& token) {
        token.Kind = TTokenKind::String;
        const std::size_t start = m_pos;
        // Example: 'ab'#13#10'c' is one string of five characters.
        while (m_pos < m_text.size() && (m_text[m_pos] == '\'' || m_text[m_pos] == '#')) {
            if (m_text[m_pos] == '\'')
                ReadQuoted(token.Chars);
            else
                token.Chars.push_back(ReadCharCode());
        }
        token.Text = m_text.substr(start, m_pos - start);
    }

    void ReadQuoted(std::u32string& chars) {
        ++m_pos;
        for (;;) {
            // A quoted part may not run past the end of its line.
            if (m_pos >= m_text.size() || m_text[m_pos] == '\n' || m_text[m_pos] == '\r')
                Fail(m_line, "", "unterminated string");
            if (m_text[m_pos] == '\'') {
                ++m_pos;
                // Two quotes in a row stand for one quote inside the string, so 'it''s' reads as
                // it's.
                if (m_pos < m_text.size() && m_text[m_pos] == '\'') {
                    chars.push_back(U'\'');
                    ++m_pos;
                    continue;
                }
                return;
            }
            chars.push_back(ReadUtf8());
        }
    }

    // Design files are UTF-8; a character that is not (U+FFFD read from other bytes) fails.
    char32_t ReadUtf8() {
        const std::size_t start = m_pos;
        const char32_t c = NextUtf8Char(m_text, m_pos);
        if (c == kReplacementChar && m_text.substr(start, m_pos - start) != kReplacementUtf8)
            Fail(m_line, "", "invalid UTF-8 text");
        return c;
    }

    char32_t ReadCharCode() {
        // start includes the '#' so error texts show it.
        const std::size_t start = m_pos++;
        const bool hex = m_pos < m_text.size() && m_text[m_pos] == '$';
        if (hex)
            ++m_pos;
        const std::size_t digits = m_pos;
        std::uint32_t code = 0;
        while (m_pos < m_text.size() && (hex ? IsHexDigit(m_text[m_pos]) : IsDigit(m_text[m_pos]))) {
            code = code * (hex ? 16 : 10) + HexValue(m_text[m_pos]);
            ++m_pos;
            // Stopping once the code passes 0x10FFFF keeps it from overflowing on a long run of
            // digits; the check below then fails.
            if (code > 0x10FFFF)
                break;
        }
        const std::string text(m_text.substr(start, m_pos - start));
        // #0, surrogate halves, codes above U+10FFFF and a '#' with no digits are all refused.
        if (m_pos == digits || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            Fail(m_line, text, "invalid character code");
        return code;
    }

    std::string_view m_text;
    // m_design is a reference, so the caller's name string must outlive the lexer.
    const std::string& m_design;
    std::size_t m_pos = 0;
    int m_line = 1;
};

// Real designs nest a few levels; a limit far above that keeps the recursive parser, the reader
// and the tree's destructor within the stack whatever the text holds.
constexpr int kMaxNesting = 100;

class TParser {
public:
    TParser(std::string_view text, const std::string& design) : m_lexer(text, design) {
        // Loads the first token, so m_token always holds the current, unconsumed token.
        Advance();
    }

    TDesignObject ParseRoot() {
        TDesignObject root = ParseObject(1);
        // Only one root object is allowed.
        if (m_token.Kind != TTokenKind::End)
            Fail("text after the end of the design");
        return root;
    }

private:
    void Advance() { m_token = m_lexer.Next(); }

    bool AtKeyword(std::string_view keyword) const {
        return m_token.Kind == TTokenKind::Identifier && SameName(m_token.Text, keyword);
    }
    bool AtSymbol(char symbol) const {
        return m_token.Kind == TTokenKind::Symbol && m_token.Text[0] == symbol;
    }

    [[noreturn]] void Fail(const std::string& reason) const {
        // At the end of the text there is no token text to quote, so the reason says where
        // instead.
        m_lexer.Fail(m_token.Line, m_token.Kind == TTokenKind::End ? "" : m_token.Text,
                     m_token.Kind == TTokenKind::End ? reason + " at the end of the text" : reason);
    }

    std::string ExpectIdentifier(const char* what) {
        // Dotted names are refused for component, class and set member names; property names and
        // identifier values may be dotted.
        if (m_token.Kind != TTokenKind::Identifier || m_token.Text.find('.') != std::string::npos)
            Fail(std::string(what) + " expected");
        std::string name = m_token.Text;
        Advance();
        return name;
    }

    void ExpectSymbol(char symbol) {
        if (!AtSymbol(symbol))
            Fail(std::string("'") + symbol + "' expected");
        Advance();
    }

    TDesignObject ParseObject(int depth) {
        // Depth is 1 at the root, so at most 100 levels of objects are read.
        if (depth > kMaxNesting)
            Fail("objects nested more than " + std::to_string(kMaxNesting) + " deep");
        TDesignObject object;
        object.Line = m_token.Line;
        // 'inherited' only sets the flag; the header that follows is read as for 'object'.
        if (AtKeyword("inherited"))
            object.Inherited = true;
        else if (!AtKeyword("object"))
            Fail("'object' or 'inherited' expected");
        Advance();
        object.Name = ExpectIdentifier("component name");
        ExpectSymbol(':');
        object.ClassName = ExpectIdentifier("class name");
        for (;;) {
            // A missing end is reported at the object's own line and names the object.
            if (m_token.Kind == TTokenKind::End)
                m_lexer.Fail(object.Line, object.Name, "missing 'end' of object");
            if (AtKeyword("end")) {
                Advance();
                return object;
            }
            // Children and properties may interleave; each list keeps its own order.
            if (AtKeyword("object") || AtKeyword("inherited"))
                object.Children.push_back(ParseObject(depth + 1));
            else
                object.Properties.push_back(ParseProperty());
        }
    }

    TDesignProperty ParseProperty() {
        if (m_token.Kind != TTokenKind::Identifier)
            Fail("property name expected");
        // The line is taken before Advance so errors point at the name's line even if the value
        // sits on the next.
        const int line = m_token.Line;
        std::string name = m_token.Text;
        Advance();
        ExpectSymbol('=');
        return TDesignProperty{std::move(name), ParseValue(), line};
    }

    TDesignValue ParseValue() {
        switch (m_token.Kind) {
        case TTokenKind::Integer: {
            const std::int64_t value = m_token.Integer;
            Advance();
            return TDesignValue::Integer(value);
        }
        case TTokenKind::Identifier: {
            // A keyword where a value belongs, as in Caption = end, means the value is missing.
            if (AtKeyword("end") || AtKeyword("object") || AtKeyword("inherited"))
                break;
            std::string name = m_token.Text;
            Advance();
            return TDesignValue::Identifier(std::move(name));
        }
        case TTokenKind::String:
            return TDesignValue::String(ParseString());
        case TTokenKind::Symbol:
            if (AtSymbol('['))
                return ParseSet();
            if (AtSymbol('('))
                return ParseList();
            break;
        case TTokenKind::End:
            break;
        }
        // Every case that did not return ends here.
        Fail("value expected");
    }

    AnsiString ParseString() {
        const int line = m_token.Line;
        std::u32string chars = m_token.Chars;
        Advance();
        // '+' joins strings, also across lines: 'ab' + 'cd' gives abcd.
        while (AtSymbol('+')) {
            Advance();
            if (m_token.Kind != TTokenKind::String)
                Fail("string expected after '+'");
            chars += m_token.Chars;
            Advance();
        }
        for (const char32_t c : chars) {
            // Every character is checked before conversion, so the error names the first one GBK
            // cannot hold, as in U+1F600.
            if (!CanGbkHold(c)) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
                m_lexer.Fail(line, code, "code page 936 cannot hold the character");
            }
        }
        return Utf32ToGbk(chars);
    }

    TDesignValue ParseSet() {
        Advance();
        std::vector<std::string> members;
        // An empty set [] is allowed; a trailing comma is not.
        if (!AtSymbol(']')) {
            members.push_back(ExpectIdentifier("set member"));
            while (AtSymbol(',')) {
                Advance();
                members.push_back(ExpectIdentifier("set member"));
            }
        }
        ExpectSymbol(']');
        return TDesignValue::Set(std::move(members));
    }

    TDesignValue ParseList() {
        Advance();
        std::vector<AnsiString> items;
        // Items follow one another with no separator, and each may itself be joined with '+'; the
        // end of the text here fails as "string or ')' expected".
        while (!AtSymbol(')')) {
            if (m_token.Kind != TTokenKind::String)
                Fail("string or ')' expected");
            items.push_back(ParseString());
        }
        Advance();
        return TDesignValue::List(std::move(items));
    }

    TLexer m_lexer;
    TToken m_token;
};

}

TDesignObject ParseDesign(std::string_view text, const std::string& design) {
    // The parser and its lexer live only for this call, so text and design are used only until it
    // returns.
    return TParser(text, design).ParseRoot();
}
