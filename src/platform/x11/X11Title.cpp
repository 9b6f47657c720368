#include "platform/x11/X11Title.h"

#include "text/AnsiString.h"

namespace platform {

std::string CompoundTextOf(const std::string& utf8) {
    static const std::string kGb2312Right = "\x1b$)A";  // designates GB 2312 to the right half
    const AnsiString gbk = Utf8ToGbk(utf8);
    std::string out;
    bool right = false;
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        const auto lead = static_cast<unsigned char>(gbk[i]);
        if (lead < 0x80) {
            out += (lead >= 0x20 && lead < 0x7F) ? char(lead) : '?';
            continue;
        }
        const auto trail = i + 1 < gbk.size() ? static_cast<unsigned char>(gbk[i + 1]) : 0;
        // GBK's GB 2312 part is EUC-CN: both bytes in 0xA1..0xFE.
        if (lead >= 0xA1 && lead <= 0xFE && trail >= 0xA1 && trail <= 0xFE) {
            if (!right)
                out += kGb2312Right;
            right = true;
            out += char(lead);
            out += char(trail);
        } else {
            out += '?';
        }
        if (lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail != 0x7F && trail != 0xFF)
            ++i;
    }
    return out;
}

}
