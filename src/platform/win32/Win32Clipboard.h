#pragma once
#include "text/SecretText.h"

#include <cstddef>
#include <string_view>

struct HWND__;

namespace platform {

// The clipboard's CF_UNICODETEXT as UTF-8, at most `limit` bytes of it; empty when it holds no
// text or another program keeps it open for longer than about a second. The copies on our side
// are wiped; the clipboard's own memory belongs to whoever put the text there.
SecretText ReadClipboardText(std::size_t limit);
// Puts UTF-8 text on the clipboard as CF_UNICODETEXT, owned by `owner`.
void WriteClipboardText(HWND__* owner, std::string_view utf8);

}
