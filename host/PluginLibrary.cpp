/*
 * Loads passwordedit.so from the running program's own folder and resolves Execute and
 * GetPlugFlagNews. The plug-in's identity text is built by having GetPlugFlagNews fill a zeroed
 * record.
 */
#include "PluginLibrary.h"

#include "plugin/HostRecords.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <stdexcept>

std::string ProgramFolder() {
    char path[PATH_MAX];
    // readlink does not end its text with a null, so the string is built from the returned length
    // n. A failed or empty read falls back to the current folder.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    std::string folder(path, std::size_t(n));
    // With no '/' in the path, rfind gives npos and npos + 1 wraps to 0, so the folder comes back
    // empty.
    return folder.substr(0, folder.rfind('/') + 1);
}

PluginLibrary::PluginLibrary() : m_path(ProgramFolder() + "passwordedit.so") {
    void* handle = dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(dlerror());
    m_execute = reinterpret_cast<TExecuteProc>(dlsym(handle, "Execute"));
    m_getPlugFlagNews = reinterpret_cast<TGetPlugFlagNewsProc>(dlsym(handle, "GetPlugFlagNews"));
    // The handle is closed before throwing because no object will own it once the constructor
    // fails.
    if (!m_execute || !m_getPlugFlagNews) {
        dlclose(handle);
        throw std::runtime_error("passwordedit.so lacks Execute or GetPlugFlagNews");
    }
}

std::string PluginLibrary::Identity() const {
    TPlugFlagNews news;
    std::memset(&news, 0, sizeof news);
    m_getPlugFlagNews(&news);
    return ReadLengthPrefixed(news.PlugFlag) + " " + ReadLengthPrefixed(news.PlugVersion);
}
