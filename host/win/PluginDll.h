#pragma once
#include "plugin/passwordedit.h"

#include <string>

// passwordedit.dll loaded with LoadLibrary from the folder of the running program, its two entry
// points found by name. The library stays loaded for the life of the process.
class PluginDll {
public:
    // Throws std::runtime_error naming the system error when the library or an export is missing.
    PluginDll();
    PluginDll(const PluginDll&) = delete;
    PluginDll& operator=(const PluginDll&) = delete;

    const std::string& Path() const { return m_path; }
    // "GZ0027 1.01", read by the length bytes of the identity record.
    std::string Identity() const;
    void Execute(const TPlugExecuteParams& params) const { m_execute(params); }
    // Whether ordinals 1 and 2 are Execute and GetPlugFlagNews, as classic hosts may import them.
    bool OrdinalsMatchNames() const;

private:
    std::string m_path;
    void* m_module = nullptr;
    TExecuteProc m_execute = nullptr;
    TGetPlugFlagNewsProc m_getPlugFlagNews = nullptr;
};

// The folder of the running program (UTF-8), ending in "\".
std::string ProgramFolder();
