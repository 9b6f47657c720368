#pragma once

// Gives SQLite an allocator that overwrites every block before it is freed, so that the page
// cache and the statements' values (a stored password among them) leave nothing behind. Only for
// an SQLite compiled into this library, whose configuration is ours alone: it must run before
// SQLite initialises, and a shared SQLite's allocator belongs to the whole process.
void InstallWipingAllocator();
