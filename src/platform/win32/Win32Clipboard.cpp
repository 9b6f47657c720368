/*
 * Reads and writes the Windows clipboard as CF_UNICODETEXT. Text is converted to UTF-8 one
 * character at a time into a SecretText, and the scratch bytes used for each character are wiped.
 */
#include "platform/win32/Win32Clipboard.h"

#include "text/CharCodec.h"
#include "text/win32/WideText.h"

#include <windows.h>

#include <chrono>
#include <cstring>

namespace platform {

namespace {

// Another program may hold the clipboard open for a moment: try again until this much has passed.
constexpr std::chrono::milliseconds kOpenWait{1000};

// OpenClipboard fails while another window holds the clipboard open, so this retries every 10 ms
// until kOpenWait has passed.
bool OpenClipboardWaiting(HWND owner) {
    const auto deadline = std::chrono::steady_clock::now() + kOpenWait;
    while (!OpenClipboard(owner)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        Sleep(10);
    }
    return true;
}

}

SecretText ReadClipboardText(std::size_t limit) {
    SecretText utf8;
    // Checking the format first means a clipboard without text returns at once instead of being
    // opened.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboardWaiting(nullptr))
        return utf8;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            const std::size_t capacity = GlobalSize(data) / sizeof(char16_t);
            std::size_t length = 0;
            // The length is bounded by the block's size, so text without a terminator is not read
            // past the end of its memory.
            while (length < capacity && units[length])
                ++length;
            const std::u16string_view text(units, length);
            std::size_t pos = 0;
            while (pos < text.size()) {
                char bytes[4];
                const std::size_t count = EncodeUtf8Char(NextUtf16Char(text, pos), bytes);
                // Only whole characters are added, so the result never ends in part of a UTF-8
                // sequence. For example, with limit 5 and two 3-byte characters, the first gives 3
                // bytes and the second would reach 6, so reading stops at 3.
                const bool fits = utf8.Size() + count <= limit;
                if (fits)
                    utf8.Append(std::string_view(bytes, count));
                WipeUnits(bytes, 4);
                if (!fits)
                    break;
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return utf8;
}

void WriteClipboardText(HWND__* owner, std::string_view utf8) {
    const std::wstring wide = Utf8ToWide(utf8);
    if (!OpenClipboardWaiting(owner))
        return;
    // Emptying the clipboard also makes `owner` its owner.
    EmptyClipboard();
    // Includes the terminator: 5 UTF-16 units need (5 + 1) * 2 = 12 bytes.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* target = GlobalLock(memory)) {
            std::memcpy(target, wide.c_str(), bytes);
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds the clipboard owns the memory; if it fails, the
            // memory is still ours to free.
            if (!SetClipboardData(CF_UNICODETEXT, memory))
                GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

}
