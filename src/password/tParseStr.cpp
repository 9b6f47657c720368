#include "password/tParseStr.h"

#include "text/Exception.h"

#include <chrono>
#include <random>

namespace {

void AppendHexByte(AnsiString& out, unsigned value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

}  // namespace

AnsiString tParseStr::EncodePassword(const AnsiString& password) const {
    if (Trim(password).empty())
        return AnsiString(BlankMarker);
    return MixWithKey(ScrambleText(password), PasswordKey);
}

AnsiString tParseStr::ScrambleText(const AnsiString& text) const {
    AnsiString scrambled;
    AnsiString lastScrambled;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 128) {
            lastScrambled = ScrambleByte(byte);
            scrambled += lastScrambled;
        } else {
            scrambled += c;
            scrambled += lastScrambled;
        }
    }
    AnsiString hex;
    hex.reserve(scrambled.size() * 2);
    for (char c : scrambled)
        AppendHexByte(hex, static_cast<unsigned char>(c));
    return hex;
}

AnsiString tParseStr::ScrambleByte(int value) const {
    AnsiString bits = IntToBin(value);
    bits = RotateLeft(bits, 3);
    bits = InvertBits(bits);
    bits = RotateRight(bits, 6);
    return AnsiString(1, static_cast<char>(BinToInt(bits)));
}

AnsiString tParseStr::MixWithKey(const AnsiString& hex, std::string_view key) const {
    if (key.empty())
        throw Exception("MixWithKey needs a key of at least one character");
    unsigned running = static_cast<unsigned>(DrawStartValue());
    AnsiString out;
    out.reserve(2 + hex.size() * 2);
    AppendHexByte(out, running);
    std::size_t keyPosition = 0;
    for (char h : hex) {
        running = (running + static_cast<unsigned char>(h)) % 255;
        keyPosition = keyPosition < key.size() ? keyPosition + 1 : 1;
        running ^= static_cast<unsigned char>(key[keyPosition - 1]);
        AppendHexByte(out, running);
    }
    return out;
}

AnsiString tParseStr::IntToBin(int value) const {
    AnsiString digits;
    while (value > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 2));
        value /= 2;
    }
    return ZeroString(7 - static_cast<int>(digits.size())) + digits;
}

AnsiString tParseStr::ZeroString(int count) const {
    return count > 0 ? AnsiString(static_cast<std::size_t>(count), '0') : AnsiString();
}

AnsiString tParseStr::RotateLeft(const AnsiString& text, int count) const {
    if (count <= 0 || text.empty())
        return text;
    std::size_t shift = static_cast<std::size_t>(count) % text.size();
    return text.substr(shift) + text.substr(0, shift);
}

AnsiString tParseStr::RotateRight(const AnsiString& text, int count) const {
    if (count <= 0 || text.empty())
        return text;
    std::size_t shift = static_cast<std::size_t>(count) % text.size();
    return text.substr(text.size() - shift) + text.substr(0, text.size() - shift);
}

AnsiString tParseStr::InvertBits(const AnsiString& digits) const {
    AnsiString inverted(digits.size(), '1');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] == '1')
            inverted[i] = '0';
    }
    return inverted;
}

int tParseStr::BinToInt(const AnsiString& digits) const {
    int value = 0;
    for (char digit : digits)
        value = value * 2 + (digit == '1' ? 1 : 0);
    return value;
}

int tParseStr::DrawStartValue() const {
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32)};
    std::mt19937 generator(seed);
    return std::uniform_int_distribution<int>(0, 255)(generator);
}
