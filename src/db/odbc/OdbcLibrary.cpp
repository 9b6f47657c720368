/*
 * Loads the ODBC driver manager at run time and fills a table of function pointers from it, one
 * for each name in PE_ODBC_FUNCTIONS. OpenLibrary and FindFunction wrap the platform loader
 * (LoadLibraryA and GetProcAddress on Windows, dlopen and dlsym elsewhere) and, on failure, leave
 * a reason text that ThrowNotInstalled turns into an EDatabaseError. Load throws at the first
 * function it cannot find, so a returned table has no null member. Odbc keeps the result in a
 * function-local static; C++ retries such an initialization after a throw, so a failed first call
 * is tried again on the next.
 */
#include "db/odbc/OdbcLibrary.h"

#include "db/EDatabaseError.h"
#include "text/AnsiString.h"

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <string>

namespace {

#ifdef _WIN32
const char kDriverManager[] = "odbc32.dll";

void* OpenLibrary(const char* name, std::string& reason) {
    HMODULE module = LoadLibraryA(name);
    if (!module)
        reason = std::string(name) + ": error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(module);
}

void* FindFunction(void* library, const char* name, std::string& reason) {
    FARPROC function = GetProcAddress(static_cast<HMODULE>(library), name);
    if (!function)
        reason = std::string("no ") + name + ": error " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(function);
}
#else
const char kDriverManager[] = "libodbc.so.2";

void* OpenLibrary(const char* name, std::string& reason) {
    // RTLD_NOW resolves the library's own symbols at load, so a broken library fails here and not
    // in a later call. RTLD_LOCAL keeps its symbols from resolving symbols of libraries loaded
    // later.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        reason = dlerror();
    return library;
}

void* FindFunction(void* library, const char* name, std::string& reason) {
    void* function = dlsym(library, name);
    if (!function)
        reason = dlerror();
    return function;
}
#endif

[[noreturn]] void ThrowNotInstalled(const std::string& reason) {
    throw EDatabaseError(GBK("没有安装 ODBC 驱动程序管理器（") + Utf8ToGbk(reason) + GBK("）"));
}

}  // namespace

TOdbcLibrary TOdbcLibrary::Load(const char* library) {
    std::string reason;
    void* handle = OpenLibrary(library, reason);
    if (!handle)
        ThrowNotInstalled(reason);
    // The library is never closed: a driver it loaded may still be running on a worker thread.
    TOdbcLibrary functions;
// For each name, the found address is cast to the exact pointer type of the ODBC function declared
// under that name, and the function's own loader reason is thrown if it is missing.
#define PE_ODBC_RESOLVE(name)                                                                 \
    functions.name = reinterpret_cast<decltype(&::name)>(FindFunction(handle, #name, reason)); \
    if (!functions.name)                                                                      \
        ThrowNotInstalled(reason);
    PE_ODBC_FUNCTIONS(PE_ODBC_RESOLVE)
#undef PE_ODBC_RESOLVE
    return functions;
}

const TOdbcLibrary& Odbc() {
    static const TOdbcLibrary functions = TOdbcLibrary::Load(kDriverManager);
    return functions;
}
