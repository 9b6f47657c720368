#pragma once
#include <string>

// The system's reason for a file that is not there, as a file-open message ends: the C library's
// text on POSIX systems; on Windows the system's English message for a missing file, or for a
// missing folder on the way to it.
std::string MissingFileReason(bool folderMissing = false);
