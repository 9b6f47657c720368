#pragma once
// Turns a stored password back into what the encoder scrambled, written from the stored format
// alone so that it checks the encoder instead of repeating it. Header-only for every test that
// needs to read a stored password (unit, ui and end-to-end tests).
#include <optional>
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
        int rotated = ~byte & 0x7F;
        password += static_cast<char>(((rotated << 3) | (rotated >> 4)) & 0x7F);
    }
    return password;
}

}  // namespace stored_password
