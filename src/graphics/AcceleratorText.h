#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text with its accelerator marks removed: "&" underlines the next character, "&&" is one "&",
// a "&" at the very end is dropped.
struct TAcceleratedText {
    std::u32string Text;
    std::vector<std::size_t> Underlined;   // indexes into Text
};

TAcceleratedText StripAccelerators(std::u32string_view text);
