#include "db/TConnectionString.h"

#include "db/EDatabaseError.h"

#include <string>

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

[[noreturn]] void SyntaxError(std::size_t index, const AnsiString& reason) {
    throw EDatabaseError(GBK("数据库连接字符串第 ") + std::to_string(index + 1) +
                         GBK(" 个字节处有语法错误：") + reason);
}

// A key whose value is a password (lower-cased): "PWD", "Password", "Jet OLEDB:Database Password".
bool IsPasswordKey(std::string_view key) {
    return key == "pwd" || key.ends_with("password");
}

// Reads the key from `pos` up to its "=" (a doubled "=" is part of the key) and moves `pos`
// past the "=". nullopt when the pair is empty (only blanks before ";" or the end). A key
// without "=" is named in the error unless it `mayBeSecret`: after a password, a ";" inside the
// password makes its rest look like a key.
std::optional<AnsiString> ReadKey(std::string_view text, std::size_t& pos, bool mayBeSecret) {
    std::size_t start = pos;
    AnsiString key;
    while (pos < text.size() && text[pos] != ';') {
        if (text[pos] == '=') {
            if (pos + 1 < text.size() && text[pos + 1] == '=') {
                key += '=';
                pos += 2;
                continue;
            }
            key = Trim(key);
            if (key.empty())
                SyntaxError(start, GBK("有值而没有键"));
            ++pos;
            return key;
        }
        key += text[pos++];
    }
    if (!Trim(key).empty())
        SyntaxError(start, mayBeSecret ? GBK("密码之后的文本缺少“=”；含有“;”的密码必须放在引号中")
                                       : GBK("键“") + Trim(key) + GBK("”缺少“=”"));
    return std::nullopt;
}

// Reads a value from `pos` up to the ";" that ends it (or the end) and moves `pos` past that ";".
AnsiString ReadValue(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] != ';' && IsBlank(text[pos]))
        ++pos;
    if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
        char quote = text[pos];
        std::size_t open = pos++;
        AnsiString value;
        for (;;) {
            if (pos >= text.size())
                SyntaxError(open, GBK("引号中的值没有结束"));
            if (text[pos] == quote) {
                if (pos + 1 < text.size() && text[pos + 1] == quote) {
                    value += quote;
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            value += text[pos++];
        }
        while (pos < text.size() && text[pos] != ';') {
            if (!IsBlank(text[pos]))
                SyntaxError(pos, GBK("结束引号之后只能有空格"));
            ++pos;
        }
        if (pos < text.size())
            ++pos;
        return value;
    }
    std::size_t end = text.find(';', pos);
    if (end == std::string_view::npos)
        end = text.size();
    AnsiString value = Trim(text.substr(pos, end - pos));
    pos = end < text.size() ? end + 1 : end;
    return value;
}

}  // namespace

TConnectionString::TConnectionString(std::string_view text) {
    std::size_t pos = 0;
    bool afterPassword = false;
    while (pos < text.size()) {
        std::optional<AnsiString> key = ReadKey(text, pos, afterPassword);
        if (!key) {
            ++pos;   // past the ";" of an empty pair
            continue;
        }
        AnsiString value = ReadValue(text, pos);
        AnsiString lowerKey = LowerCaseAscii(*key);
        afterPassword = afterPassword || IsPasswordKey(lowerKey);
        Add(std::move(lowerKey), std::move(value));
    }
}

void TConnectionString::Add(AnsiString key, AnsiString value) {
    for (auto& [existingKey, existingValue] : m_pairs) {
        if (existingKey == key) {
            if (key != "provider")
                existingValue = std::move(value);
            return;
        }
    }
    m_pairs.emplace_back(std::move(key), std::move(value));
}

std::optional<AnsiString> TConnectionString::Value(std::string_view key) const {
    AnsiString wanted = LowerCaseAscii(key);
    for (const auto& [existingKey, value] : m_pairs) {
        if (existingKey == wanted)
            return value;
    }
    return std::nullopt;
}
