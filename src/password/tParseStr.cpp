/*
 * Encodes a password in two stages. ScrambleText maps each byte up to 128 through a fixed bit
 * shuffle (seven-digit binary, rotate left, invert, rotate right) and writes the result as
 * upper-case hex. MixWithKey then chains those hex digits with a random start byte and a repeating
 * key into more hex. The AnsiString overloads wrap the SecretText ones. Because the start byte is
 * drawn from the clock, encoding the same password twice gives different texts.
 */
#include "password/tParseStr.h"

#include "text/Exception.h"

#include <array>
#include <chrono>
#include <random>

namespace {

void AppendHexByte(SecretText& out, unsigned value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out.Append(digits[(value >> 4) & 0xF]);
    out.Append(digits[value & 0xF]);
}

// ScrambleByte of each value it is ever given, worked out once, so that the bytes of a password
// pass through no digit texts of their own.
const std::array<char, 129>& ScrambledBytes() {
    // The table for values 0 to 128 is built once, by the first caller.
    static const std::array<char, 129> bytes = [] {
        std::array<char, 129> table{};
        for (int value = 0; value <= 128; ++value)
            table[value] = tParseStr().ScrambleByte(value)[0];
        return table;
    }();
    return bytes;
}

}  // namespace

SecretText tParseStr::EncodePassword(const SecretText& password) const {
    // A blank or all-whitespace password encodes as BlankMarker rather than being scrambled.
    if (TrimmedView(password.View()).empty())
        return SecretText(BlankMarker);
    return MixWithKey(ScrambleText(password), PasswordKey);
}

AnsiString tParseStr::EncodePassword(const AnsiString& password) const {
    return AnsiString(EncodePassword(SecretText(password)).View());
}

SecretText tParseStr::ScrambleText(const SecretText& text) const {
    SecretText scrambled;
    scrambled.Reserve(text.Size() * 2);
    bool scrambledOne = false;
    char lastScrambled = 0;
    for (char c : text.View()) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Bytes above 128 are kept as they are, each followed by a repeat of the last scrambled
        // byte if there is one; for example, "a" then 0xB0 gives scrambled "a", 0xB0, scrambled
        // "a".
        if (byte <= 128) {
            lastScrambled = ScrambledBytes()[byte];
            scrambledOne = true;
            scrambled.Append(lastScrambled);
        } else {
            scrambled.Append(c);
            if (scrambledOne)
                scrambled.Append(lastScrambled);
        }
    }
    SecretText hex;
    hex.Reserve(scrambled.Size() * 2);
    // Each scrambled byte becomes two hex digits, so the output is twice the scrambled length.
    for (char c : scrambled.View())
        AppendHexByte(hex, static_cast<unsigned char>(c));
    return hex;
}

AnsiString tParseStr::ScrambleText(const AnsiString& text) const {
    return AnsiString(ScrambleText(SecretText(text)).View());
}

// Value 1 gives "0000001", rotated left "0001000", inverted "1110111", rotated right by 6
// "1101111", which is 111. Value 128 keeps eight digits and gives 239.
AnsiString tParseStr::ScrambleByte(int value) const {
    AnsiString bits = IntToBin(value);
    bits = RotateLeft(bits, 3);
    bits = InvertBits(bits);
    bits = RotateRight(bits, 6);
    return AnsiString(1, static_cast<char>(BinToInt(bits)));
}

SecretText tParseStr::MixWithKey(const SecretText& hex, std::string_view key) const {
    if (key.empty())
        throw Exception("MixWithKey needs a key of at least one character");
    // The random start is written first as two hex digits. Each hex digit then adds its code to
    // the running value mod 255, and the result is XORed with the next key character. For example,
    // start 16, digit '4' (52) and key code 1 give 68, then 69, written "45".
    unsigned running = static_cast<unsigned>(DrawStartValue());
    SecretText out;
    out.Reserve(2 + hex.Size() * 2);
    AppendHexByte(out, running);
    std::size_t keyPosition = 0;
    for (char h : hex.View()) {
        running = (running + static_cast<unsigned char>(h)) % 255;
        // keyPosition cycles from 1 to the key's size, so the key index runs 0 up to size-1 and
        // then wraps to 0.
        keyPosition = keyPosition < key.size() ? keyPosition + 1 : 1;
        running ^= static_cast<unsigned char>(key[keyPosition - 1]);
        AppendHexByte(out, running);
    }
    return out;
}

AnsiString tParseStr::MixWithKey(const AnsiString& hex, std::string_view key) const {
    return AnsiString(MixWithKey(SecretText(hex), key).View());
}

AnsiString tParseStr::IntToBin(int value) const {
    AnsiString digits;
    while (value > 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 2));
        value /= 2;
    }
    // Pads to seven digits, so 0 gives "0000000"; a value of 128 or more keeps its longer length.
    return ZeroString(7 - static_cast<int>(digits.size())) + digits;
}

AnsiString tParseStr::ZeroString(int count) const {
    return count > 0 ? AnsiString(static_cast<std::size_t>(count), '0') : AnsiString();
}

AnsiString tParseStr::RotateLeft(const AnsiString& text, int count) const {
    if (count <= 0 || text.empty())
        return text;
    // The count is taken modulo the length; for example, "abcdefg" rotated left by 3 gives
    // "defgabc".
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
    // Seeds from the clock's ticks, using both 32-bit halves, on each call, then draws a value
    // from 0 to 255.
    auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32)};
    std::mt19937 generator(seed);
    return std::uniform_int_distribution<int>(0, 255)(generator);
}
