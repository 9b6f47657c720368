#include "text/AnsiString.h"

AnsiString Trim(std::string_view text) {
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return AnsiString(text.substr(begin, end - begin));
}

AnsiString LowerCaseAscii(std::string_view text) {
    AnsiString out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = out[i];
        if (c >= 'A' && c <= 'Z')
            out[i] = char(c - 'A' + 'a');
        else if (c >= 0x81 && c <= 0xFE)
            ++i;   // the trail byte of a GBK character may look like a letter: keep it
    }
    return out;
}
