#pragma once
#include <filesystem>

// The file of the running program (the host's executable, not this library), from the system.
// Throws Exception when the system cannot tell it.
std::filesystem::path ProgramFile();
