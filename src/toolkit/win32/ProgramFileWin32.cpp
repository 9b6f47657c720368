/*
 * Finds the running process's executable path by growing a wide buffer until the path fits, and
 * returns it as UTF-8.
 */
#include "toolkit/ProgramFile.h"

#include "text/AnsiString.h"
#include "text/Exception.h"
#include "text/win32/WideText.h"

#include <windows.h>

#include <string>

// The host's program file, not this DLL's: GetModuleFileNameW of the process's own module.
std::string ProgramFile() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            throw Exception(Utf8ToGbk("Cannot find the program's folder: error " + std::to_string(GetLastError())));
        // A truncated path returns the full buffer size, so only a shorter length proves the path
        // is complete; a 300-character path fills 260 characters and retries at 520.
        if (length < buffer.size()) {
            buffer.resize(length);
            return WideToUtf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}
