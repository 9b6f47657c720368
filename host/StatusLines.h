#pragma once
#include "HostOptions.h"

#include <string>
#include <vector>

// The lines a demo host's window shows: the plug-in, the user, where the account lives, the last
// call's outcome and, once a call has run, the user's row before and after it. A connection
// string is shown with its passwords hidden.
std::vector<std::string> StatusLines(const HostOptions& options, const std::string& identity,
                                     const std::string& libraryPath, const std::string& connection,
                                     const std::string& status, const std::string& before,
                                     const std::string& after);
