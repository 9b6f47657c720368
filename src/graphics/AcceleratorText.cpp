/*
 * Strips accelerator marks, noting where each marked character lands in the output.
 */
#include "graphics/AcceleratorText.h"

TAcceleratedText StripAccelerators(std::u32string_view text) {
    TAcceleratedText result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'&') {
            result.Text += text[i];
            continue;
        }
        if (++i == text.size())
            break;
        // A second "&" is kept plainly: "a&&b" gives "a&b", nothing underlined.
        if (text[i] != U'&')
            result.Underlined.push_back(result.Text.size());
        result.Text += text[i];
    }
    return result;
}
