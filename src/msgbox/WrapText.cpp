/*
 * Walks the text one UTF-16 unit at a time, adding each unit in GBK to the current line, and ends
 * the line at every CR or once it reaches the byte limit.
 */
#include "msgbox/WrapText.h"

AnsiString WrapText(std::u16string_view text, int limit) {
    if (Trim(Utf16ToGbk(text)).empty())
        return {};
    AnsiString result;
    AnsiString line;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'\r') {
            result += line + "\r\n";
            line.clear();
            ++i;
            if (i < text.size() && text[i] == u'\n')
                ++i;
            continue;
        }
        line += Utf16ToGbk(text.substr(i, 1));
        ++i;
        if (int(line.size()) >= limit) {
            result += line + "\r\n";
            line.clear();
        }
    }
    return result + line;
}
