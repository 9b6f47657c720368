#pragma once

// The name of an SQLite VFS that wraps the system's default one and opens only regular files:
// the database and the files SQLite keeps beside it (-journal, -wal, -shm). A path that exists
// and is anything else (a FIFO, a device, a folder, a pipe) is refused with SQLITE_CANTOPEN
// before the default VFS opens it, since opening a FIFO blocks until a writer comes. A path that
// does not exist is left to the default VFS, which creates it. Registered on first use, never as
// the process's default, so that other SQLite users in the host's process are not affected.
const char* RegularFileVfsName();
