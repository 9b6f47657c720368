#pragma once
#include "plugin/passwordedit.h"

#include <string>

// passwordedit.so loaded from the folder of the running program, with its two entry points. The
// library stays loaded for the life of the process: it keeps its window system connection.
class PluginLibrary {
public:
    // Throws std::runtime_error with dlerror's text when the library or a symbol is missing.
    PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& Path() const { return m_path; }
    // "GZ0027 1.01", read by the length bytes of the identity record.
    std::string Identity() const;
    void Execute(const TPlugExecuteParams& params) const { m_execute(params); }

private:
    std::string m_path;
    TExecuteProc m_execute = nullptr;
    TGetPlugFlagNewsProc m_getPlugFlagNews = nullptr;
};

// The folder of the running program, ending in "/".
std::string ProgramFolder();
