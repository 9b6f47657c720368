/*
 * Loads libdbus-1 at run time and fills the DBusLibrary table with its functions, remembering
 * whether the host had loaded it first.
 */
#include "platform/atspi/DBusLibrary.h"

#include <dlfcn.h>

namespace platform::atspi {

namespace {

const char kLibrary[] = "libdbus-1.so.3";

}

std::unique_ptr<DBusLibrary> DBusLibrary::Load() {
    // RTLD_NOLOAD only asks whether it is already loaded; the extra reference it takes is dropped
    // at once.
    void* loadedBefore = dlopen(kLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (loadedBefore)
        dlclose(loadedBefore);
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    std::unique_ptr<DBusLibrary> library(new DBusLibrary);
    library->m_handle = handle;
    library->m_ours = !loadedBefore;
    bool complete = true;
#define PE_DBUS_RESOLVE(name)                                                       \
    library->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));      \
    complete = complete && library->name;
    // One missing symbol fails the whole load, and the destructor then unloads.
    PE_DBUS_FUNCTIONS(PE_DBUS_RESOLVE)
#undef PE_DBUS_RESOLVE
    return complete ? std::move(library) : nullptr;
}

DBusLibrary::~DBusLibrary() {
    if (m_ours && dbus_shutdown)
        dbus_shutdown();
    dlclose(m_handle);
}

}
