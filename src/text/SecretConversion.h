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
