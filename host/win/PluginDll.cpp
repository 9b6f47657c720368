/*
 * Loads passwordedit.dll from the program's folder, resolves its two exports by name, and answers
 * the identity and ordinal questions the host asks of it.
 */
#include "PluginDll.h"

#include "plugin/HostRecords.h"
#include "text/win32/WideText.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>

namespace {

std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

template <typename T>
T ExportOf(HMODULE module, LPCSTR nameOrOrdinal) {
    // GetProcAddress returns a generic FARPROC, so the cast goes through void* to reach the
    // export's own type.
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, nameOrOrdinal)));
}

}

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    // GetModuleFileNameW returns the full buffer size when the path is cut off. The buffer
    // therefore doubles from MAX_PATH (260, 520, ...) until the path fits.
    while ((length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) >= path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    // The + 1 keeps the separator. With no separator, npos + 1 wraps to 0 and the folder is empty.
    return WideToUtf8(path.substr(0, path.find_last_of(L"\\/") + 1));
}

PluginDll::PluginDll() : m_path(ProgramFolder() + "passwordedit.dll") {
    HMODULE module = LoadLibraryW(Utf8ToWide(m_path).c_str());
    if (!module)
        throw SystemError("cannot load " + m_path);
    m_module = module;
    m_execute = ExportOf<TExecuteProc>(module, "Execute");
    m_getPlugFlagNews = ExportOf<TGetPlugFlagNewsProc>(module, "GetPlugFlagNews");
    if (!m_execute || !m_getPlugFlagNews)
        throw SystemError(m_path + " lacks Execute or GetPlugFlagNews");
}

std::string PluginDll::Identity() const {
    TPlugFlagNews news;
    std::memset(&news, 0, sizeof news);
    m_getPlugFlagNews(&news);
    return ReadLengthPrefixed(news.PlugFlag) + " " + ReadLengthPrefixed(news.PlugVersion);
}

bool PluginDll::OrdinalsMatchNames() const {
    HMODULE module = static_cast<HMODULE>(m_module);
    // MAKEINTRESOURCEA turns 1 and 2 into ordinal lookups. A missing ordinal gives null, which
    // differs from the non-null by-name pointers.
    return ExportOf<TExecuteProc>(module, MAKEINTRESOURCEA(1)) == m_execute &&
           ExportOf<TGetPlugFlagNewsProc>(module, MAKEINTRESOURCEA(2)) == m_getPlugFlagNews;
}
