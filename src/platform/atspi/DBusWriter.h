/*
 * Writes a message body through a stack of libdbus append iterators: the bottom one belongs to the
 * message, and each Open pushes a child iterator that Close folds back into its parent. Open and
 * Close calls must pair, and basic values always go to the innermost open container.
 */
#pragma once
#include "platform/atspi/DBusLibrary.h"

#include <cstdint>
#include <deque>
#include <string>

namespace platform::atspi {

// Appends arguments to a message, containers nested by Open and Close.
class DBusWriter {
public:
    DBusWriter(DBusLibrary& dbus, DBusMessage* message) : m_dbus(dbus) {
        m_dbus.dbus_message_iter_init_append(message, &m_stack.emplace_back());
    }
    void String(const std::string& value) { Basic(DBUS_TYPE_STRING, value.c_str()); }
    void Path(const std::string& value) { Basic(DBUS_TYPE_OBJECT_PATH, value.c_str()); }
    void Int(std::int32_t value) { Append(DBUS_TYPE_INT32, &value); }
    void UInt(std::uint32_t value) { Append(DBUS_TYPE_UINT32, &value); }
    void Short(std::int16_t value) { Append(DBUS_TYPE_INT16, &value); }
    void Double(double value) { Append(DBUS_TYPE_DOUBLE, &value); }
    void Bool(bool value) {
        // libdbus reads a boolean as a dbus_bool_t, so the bool is widened first.
        const dbus_bool_t b = value;
        Append(DBUS_TYPE_BOOLEAN, &b);
    }
    // `signature` is the element's (arrays) or the content's (variants); nullptr for structs and
    // dictionary entries.
    void Open(int type, const char* signature) {
        DBusMessageIter& parent = m_stack.back();
        m_dbus.dbus_message_iter_open_container(&parent, type, signature, &m_stack.emplace_back());
    }
    void Close() {
        DBusMessageIter child = m_stack.back();
        m_stack.pop_back();
        m_dbus.dbus_message_iter_close_container(&m_stack.back(), &child);
    }

private:
    void Basic(int type, const char* text) { Append(type, &text); }
    void Append(int type, const void* value) { m_dbus.dbus_message_iter_append_basic(&m_stack.back(), type, value); }

    DBusLibrary& m_dbus;
    // A deque keeps the parent reference taken in Open valid while the child is pushed behind it.
    std::deque<DBusMessageIter> m_stack;
};

}
