/*
 * Copies typed UTF-8 byte by byte, leaving out C0 bytes, DEL, and the two-byte encodings of C1
 * controls.
 */
#include "platform/TypedText.h"

namespace platform {

std::string TypedText(std::string_view utf8) {
    std::string kept;
    kept.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F)
            continue;
        // C1 controls are U+0080..U+009F, encoded C2 80..C2 9F.
        if (byte == 0xC2 && i + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                ++i;
                continue;
            }
        }
        kept += char(byte);
    }
    return kept;
}

}
