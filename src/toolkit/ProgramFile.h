#pragma once
#include <string>

// The file of the running program (the host's executable, not this library), from the system,
// in UTF-8. Throws Exception when the system cannot tell it.
std::string ProgramFile();
