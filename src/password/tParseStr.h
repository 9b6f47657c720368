#pragma once
#include "text/AnsiString.h"
#include "text/SecretText.h"

#include <string_view>

// The keyed encoding that turns a new password into the text stored in the account table.
// Every step works on bytes: a double-byte GBK character is two bytes, each treated on its own.
// The stored form is read by the host's login, so it must not change by a single byte.
class tParseStr {
public:
    static constexpr std::string_view PasswordKey = "!$q)e#w(uy&n%k+^";
    static constexpr std::string_view BlankMarker = "###@@@&&&";

    virtual ~tParseStr() = default;

    // The blank marker for a text that is empty after trimming; otherwise the untrimmed text
    // scrambled, then mixed with PasswordKey from a random start value. Never fails. The stored
    // form can be decoded, so it is a secret as much as the password.
    SecretText EncodePassword(const SecretText& password) const;

    // Two upper-case hexadecimal digits per byte of the scrambled text. A byte of 128 or below
    // is scrambled; a byte above 128 is kept and followed by a copy of the last scrambled byte,
    // when there is one.
    SecretText ScrambleText(const SecretText& text) const;
    // The start value, then the keyed running sum over the bytes of `hex`, each as two
    // upper-case hexadecimal digits. The key is used by position and cycles; it may not be empty.
    SecretText MixWithKey(const SecretText& hex, std::string_view key) const;

    // The same three for texts that are no secret: known test passwords, fuzzing input.
    AnsiString EncodePassword(const AnsiString& password) const;
    AnsiString ScrambleText(const AnsiString& text) const;
    AnsiString MixWithKey(const AnsiString& hex, std::string_view key) const;

    // One byte: the 7-bit value rotated right by 3 and complemented; 128 gives 239.
    AnsiString ScrambleByte(int value) const;

    // Binary digits, most significant first, left-padded with "0" to at least 7 digits.
    AnsiString IntToBin(int value) const;
    // `count` "0" characters; empty for a count of 0 or less.
    AnsiString ZeroString(int count) const;
    // `count` moves of the first character to the end; no effect for a count of 0 or less.
    AnsiString RotateLeft(const AnsiString& text, int count) const;
    // `count` moves of the last character to the front; no effect for a count of 0 or less.
    AnsiString RotateRight(const AnsiString& text, int count) const;
    // Each "1" becomes "0", every other character "1".
    AnsiString InvertBits(const AnsiString& digits) const;
    // Reads binary digits from the left; any character other than "1" counts as 0.
    int BinToInt(const AnsiString& digits) const;

protected:
    // A uniform value 0 to 255 from a generator of our own, seeded from the clock before every
    // draw, so the host's own random sequence stays untouched.
    virtual int DrawStartValue() const;
};
