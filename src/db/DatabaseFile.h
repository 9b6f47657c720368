#pragma once
#include "text/AnsiString.h"

// What a file named as a database holds, judged by its first bytes.
enum class TDatabaseFileKind { Jet, Other };

// Checks that `fileName` (GBK) names a regular file that can be read, and tells a Jet database
// (Access 97 to 2003, and the later ACE format) by its header. Throws EDatabaseError naming the
// file when it is missing, unreadable, a folder, or anything else that is not a regular file
// (a FIFO, a device, a socket): those are refused before they are opened, since opening a FIFO
// waits for a writer.
TDatabaseFileKind CheckDatabaseFile(const AnsiString& fileName);

// The file name in double quotes, as messages show it.
AnsiString QuotedFileName(const AnsiString& fileName);
