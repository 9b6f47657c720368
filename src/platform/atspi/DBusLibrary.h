#pragma once
#include <dbus/dbus.h>

#include <memory>

namespace platform::atspi {

// The functions of libdbus-1 that the bridge uses, loaded with dlopen only when an assistive
// technology listens: the plug-in does not link it, so nothing of it is loaded otherwise.
struct DBusLibrary {
#define PE_DBUS_FUNCTIONS(X)                                                                       \
    X(dbus_error_init) X(dbus_error_free) X(dbus_error_is_set) X(dbus_bus_get_private)             \
    X(dbus_connection_open_private) X(dbus_bus_register) X(dbus_bus_get_unique_name)               \
    X(dbus_connection_close) X(dbus_connection_unref) X(dbus_connection_set_exit_on_disconnect)    \
    X(dbus_connection_add_filter) X(dbus_connection_send) X(dbus_connection_send_with_reply_and_block) \
    X(dbus_connection_flush) X(dbus_connection_read_write) X(dbus_connection_dispatch)             \
    X(dbus_connection_get_unix_fd) X(dbus_message_new_method_call) X(dbus_message_new_method_return) \
    X(dbus_message_new_error) X(dbus_message_new_signal) X(dbus_message_unref)                     \
    X(dbus_message_get_type) X(dbus_message_get_path) X(dbus_message_get_interface)                \
    X(dbus_message_get_member) X(dbus_message_iter_init) X(dbus_message_iter_init_append)          \
    X(dbus_message_iter_append_basic) X(dbus_message_iter_open_container)                          \
    X(dbus_message_iter_close_container) X(dbus_message_iter_get_arg_type)                         \
    X(dbus_message_iter_get_basic) X(dbus_message_iter_next) X(dbus_message_iter_recurse) X(dbus_shutdown)
#define PE_DBUS_MEMBER(name) decltype(&::name) name = nullptr;
    PE_DBUS_FUNCTIONS(PE_DBUS_MEMBER)
#undef PE_DBUS_MEMBER

    // nullptr when the library or one of its functions is missing.
    static std::unique_ptr<DBusLibrary> Load();
    // Frees what libdbus keeps for itself, unless the host uses the library too, and unloads it.
    ~DBusLibrary();
    DBusLibrary(const DBusLibrary&) = delete;
    DBusLibrary& operator=(const DBusLibrary&) = delete;

private:
    DBusLibrary() = default;
    void* m_handle = nullptr;
    bool m_ours = false;   // the library was not loaded before we loaded it
};

}
