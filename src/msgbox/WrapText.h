#pragma once
#include "text/AnsiString.h"

#include <string_view>

// Breaks `text` into lines of `limit` GBK bytes for the message dialog and returns it in GBK.
// A line ends with CR LF once it holds `limit` bytes or more (a double-byte character that takes
// it past the limit stays whole on it) and at every CR of the text; an LF right after a CR
// belongs to that break, a lone LF is an ordinary character of its line. A text of nothing but
// bytes of code 32 or below gives an empty result.
AnsiString WrapText(std::u16string_view text, int limit);
