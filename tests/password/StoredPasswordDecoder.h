#pragma once
// Turns a stored password back into what the encoder scrambled, written from the stored format
// alone so that it checks the encoder instead of repeating it. Header-only for every test that
// needs to read a stored password (unit, ui and end-to-end tests).
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace stored_password {

inline constexpr std::string_view Key = "!$q)e#w(uy&n%k+^";

inline std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Pairs of upper-case hexadecimal digits to bytes; nullopt for anything else.
inline std::optional<std::vector<int>> HexToBytes(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<int> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        auto high = HexDigit(hex[i]);
        auto low = HexDigit(hex[i + 1]);
        if (!high || !low)
            return std::nullopt;
        bytes.push_back(*high * 16 + *low);
    }
    return bytes;
}

// The start value of a stored form.
inline std::optional<int> StartValue(std::string_view stored) {
    auto bytes = HexToBytes(stored.substr(0, 2));
    if (!bytes || bytes->empty())
        return std::nullopt;
    return (*bytes)[0];
}

// Undoes the keyed running sum: each stored byte is ((previous + h) mod 255) xor key byte, and h
// is below 255, so h = ((stored xor key) - previous) mod 255. Returns the scrambled bytes.
inline std::optional<std::string> Unmix(std::string_view stored) {
    auto sums = HexToBytes(stored);
    if (!sums || sums->empty())
        return std::nullopt;
    std::string hexText;
    int previous = (*sums)[0];
    for (std::size_t i = 1; i < sums->size(); ++i) {
        int key = static_cast<unsigned char>(Key[(i - 1) % Key.size()]);
        int sum = (*sums)[i] ^ key;
        if (sum >= 255)
            return std::nullopt;
        hexText += static_cast<char>((sum - previous + 255) % 255);
        previous = (*sums)[i];
    }
    auto scrambled = HexToBytes(hexText);
    if (!scrambled)
        return std::nullopt;
    return std::string(scrambled->begin(), scrambled->end());
}

// The scrambled byte of a password byte of 128 or below: the 7-bit value rotated right by 3 and
// complemented; 128 has its own value.
inline int ScrambledByte(int value) {
    if (value == 128)
        return 239;
    int rotated = ((value >> 3) | (value << 4)) & 0x7F;
    return ~rotated & 0x7F;
}

// The scrambled bytes of a password: bytes above 128 stay and are followed by a copy of the
// last scrambled byte, once one exists.
inline std::string ScrambledBytes(std::string_view password) {
    std::string out;
    std::optional<char> last;
    for (char c : password) {
        int value = static_cast<unsigned char>(c);
        if (value <= 128) {
            last = static_cast<char>(ScrambledByte(value));
            out += *last;
        } else {
            out += c;
            if (last)
                out += *last;
        }
    }
    return out;
}

// The password byte of a scrambled byte of 127 or below: the inverse of the 7-bit scramble.
inline char UnscrambledAsciiByte(int scrambled) {
    int rotated = ~scrambled & 0x7F;
    return static_cast<char>(((rotated << 3) | (rotated >> 4)) & 0x7F);
}

// Every password that a stored form can come from; nullopt when it is no stored form. Read from
// the scrambled bytes alone: a byte of 127 or below is a scrambled ASCII byte; 239 is a
// scrambled 128 or a kept byte; any other byte above 128 is a kept byte. A kept byte after the
// first scrambled one is followed by a copy of the scrambled byte before it.
inline std::optional<std::set<std::string>> Passwords(std::string_view stored) {
    auto scrambled = Unmix(stored);
    if (!scrambled)
        return std::nullopt;
    const std::string bytes = *scrambled;
    std::set<std::string> passwords;
    std::string password;
    std::function<void(std::size_t, std::optional<char>)> read = [&](std::size_t at, std::optional<char> last) {
        if (at == bytes.size()) {
            passwords.insert(password);
            return;
        }
        const char c = bytes[at];
        const int value = static_cast<unsigned char>(c);
        if (value <= 127 || value == 239) {
            password += value == 239 ? static_cast<char>(128) : UnscrambledAsciiByte(value);
            read(at + 1, c);
            password.pop_back();
        }
        if (value > 128 && (!last || (at + 1 < bytes.size() && bytes[at + 1] == *last))) {
            password += c;
            read(at + (last ? 2 : 1), last);
            password.pop_back();
        }
    };
    read(0, std::nullopt);
    return passwords;
}

// The password of a stored form whose password bytes were all below 128 (ASCII): the 7-bit
// scramble is a permutation, so each byte has exactly one origin.
inline std::optional<std::string> DecodeAsciiPassword(std::string_view stored) {
    auto scrambled = Unmix(stored);
    if (!scrambled)
        return std::nullopt;
    std::string password;
    for (char c : *scrambled) {
        int byte = static_cast<unsigned char>(c);
        if (byte > 127)
            return std::nullopt;
        password += UnscrambledAsciiByte(byte);
    }
    return password;
}

}  // namespace stored_password
