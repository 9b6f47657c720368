#pragma once
#include "text/SecretText.h"

// The text functions for secrets: each gives a secret, and makes no other copy on the way.

// Removes bytes of code 32 or below at both ends.
SecretText Trim(const SecretText& text);

// The conversions of AnsiString.h, with the same rules.
SecretText GbkToUtf8(const SecretText& gbk);
SecretUtf16 GbkToUtf16(const SecretText& gbk);
SecretText Utf8ToGbk(const SecretText& utf8);
SecretText Utf16ToGbk(const SecretUtf16& text);

// The characters of UTF-8 text that code page 936 can hold, as GBK; the others are dropped, so
// that what a field shows is what it stores.
SecretText HoldableGbk(std::string_view utf8);
// Text pasted into a single-line field: its first line without control characters, as
// HoldableGbk gives it.
SecretText PastableGbk(std::string_view utf8);
