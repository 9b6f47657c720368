# The 32-bit Windows build (cmake/mingw-i686.cmake): the libraries come as static archives from
# the prefix that scripts/windows-deps fills (PE_WIN_DEPS), SQLite is compiled in from its
# amalgamation, and the test programs run under Wine with a private prefix in the build folder.
if(NOT PE_WIN_DEPS OR NOT EXISTS "${PE_WIN_DEPS}/sqlite/sqlite3.c")
  message(FATAL_ERROR "PE_WIN_DEPS must name the prefix that scripts/windows-deps fills")
endif()

# Static archives only (the platform module would prefer import libraries of DLLs).
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
# A link line never switches back to import libraries of non-system DLLs at its end, where the
# compiler adds its runtime (libstdc++, libwinpthread).
set(CMAKE_LINK_SEARCH_END_STATIC ON)
set(ZLIB_LIBRARY_RELEASE /usr/i686-w64-mingw32/lib/libz.a CACHE FILEPATH "zlib, linked statically")

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 LIBXML_STATIC)

add_library(pe_sqlite3 STATIC ${PE_WIN_DEPS}/sqlite/sqlite3.c)
target_include_directories(pe_sqlite3 SYSTEM PUBLIC ${PE_WIN_DEPS}/sqlite)
# Built for size, without what nothing here calls: extensions, shared cache, progress callbacks,
# memory statistics, JSON, UTF-16 text, statement completion and the deprecated interfaces.
target_compile_definitions(pe_sqlite3 PRIVATE SQLITE_ENABLE_COLUMN_METADATA SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
  SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_DEPRECATED SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_OMIT_JSON SQLITE_OMIT_UTF16 SQLITE_OMIT_COMPLETE)
target_compile_options(pe_sqlite3 PRIVATE -Os -w)
add_library(SQLite::SQLite3 ALIAS pe_sqlite3)
# find_package(SQLite3) then takes the compiled-in library instead of searching for one.
set(SQLite3_INCLUDE_DIR ${PE_WIN_DEPS}/sqlite CACHE PATH "SQLite amalgamation header")
set(SQLite3_LIBRARY pe_sqlite3 CACHE STRING "SQLite compiled into the library")

set(PE_WINEPREFIX ${PROJECT_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run ${PE_WINEPREFIX})
