#pragma once
#include <cstddef>
#include <string_view>

// Words of GBK text for caret moves and double-click selection. A word is a run of characters of
// one kind: ASCII letters, digits and underscores; Chinese characters; punctuation and symbols
// (full-width ones included). Blanks separate words.

// The start of the next word after `pos`, or the end of the text.
std::size_t NextWordStart(std::string_view gbk, std::size_t pos);
// The start of the word before `pos` (or the one `pos` is inside), or 0.
std::size_t PreviousWordStart(std::string_view gbk, std::size_t pos);

struct WordSpan {
    std::size_t start;
    std::size_t end;
};
// The run of one kind (a word, or blanks) that holds the character at `pos`; at the end of the
// text, the run before it.
WordSpan WordAt(std::string_view gbk, std::size_t pos);
