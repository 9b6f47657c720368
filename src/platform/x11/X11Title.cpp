/*
 * Builds COMPOUND_TEXT for a title. The UTF-8 text is converted to GBK, and each character is
 * emitted as printable ASCII, as a GB 2312 pair after a one-time right-half designation, or as
 * '?'.
 */
#include "platform/x11/X11Title.h"

#include "text/AnsiString.h"
#include "text/GbkChar.h"

namespace platform {

std::string CompoundTextOf(const std::string& utf8) {
    static const std::string kGb2312Right = "\x1b$)A";  // designates GB 2312 to the right half
    const AnsiString gbk = Utf8ToGbk(utf8);
    std::string out;
    bool right = false;
    for (std::string_view c : GbkChars(gbk)) {
        const auto lead = static_cast<unsigned char>(c[0]);
        // Single bytes outside printable ASCII, control characters included, become '?'.
        if (c.size() == 1) {
            out += (lead >= 0x20 && lead < 0x7F) ? char(lead) : '?';
            continue;
        }
        const auto trail = static_cast<unsigned char>(c[1]);
        // GBK's GB 2312 part is EUC-CN: both bytes in 0xA1..0xFE.
        if (lead >= 0xA1 && trail >= 0xA1 && trail <= 0xFE) {
            // The designation is emitted only once, before the first Chinese character. ASCII
            // keeps using the left half, so it does not undo it.
            if (!right)
                out += kGb2312Right;
            right = true;
            out += c;
        } else {
            out += '?';
        }
    }
    return out;
}

}
