/*
 * Connects the accessible tree to an AT-SPI registry over D-Bus, through a DBusLibrary. Start asks
 * the session bus whether assistive technology is on and where the accessibility bus is, opens a
 * private connection to that bus, and embeds the root with the registry. Method calls reach Handle
 * through a filter when Service dispatches. Objects are named by paths that PathOf hands out and
 * ObjectAt resolves, using two maps kept in step.
 */
#include "platform/atspi/AtSpiBridge.h"

#include "platform/atspi/DBusWriter.h"

#include <cstdlib>
#include <cstring>

namespace platform::atspi {

namespace {

// The root answers at this path without an entry in the maps.
const char kRootPath[] = "/org/a11y/atspi/accessible/root";
// Every other object's path is this prefix followed by its decimal id.
const char kObjectPrefix[] = "/org/a11y/atspi/accessible/";
const char kNullPath[] = "/org/a11y/atspi/null";
const int kCallTimeoutMs = 1000;

// One call on a connection; nullptr when it failed.
DBusMessage* Call(DBusLibrary& dbus, DBusConnection* connection, DBusMessage* call) {
    DBusError error;
    dbus.dbus_error_init(&error);
    // This blocks until the reply, an error or the timeout; other messages that arrive meanwhile
    // stay queued for later dispatch.
    DBusMessage* reply = dbus.dbus_connection_send_with_reply_and_block(connection, call, kCallTimeoutMs, &error);
    // The call is released here whether or not it succeeded, so callers never release it
    // themselves.
    dbus.dbus_message_unref(call);
    dbus.dbus_error_free(&error);
    return reply;
}

// A boolean property of org.a11y.Status on the session bus.
bool StatusFlag(DBusLibrary& dbus, DBusConnection* session, const char* name) {
    DBusMessage* call = dbus.dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.freedesktop.DBus.Properties", "Get");
    DBusWriter args(dbus, call);
    args.String("org.a11y.Status");
    args.String(name);
    DBusMessage* reply = Call(dbus, session, call);
    if (!reply)
        return false;
    bool value = false;
    DBusMessageIter iter, variant;
    // The value arrives wrapped in a variant; any other shape, or a non-boolean inside, gives
    // false.
    if (dbus.dbus_message_iter_init(reply, &iter) && dbus.dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_VARIANT) {
        dbus.dbus_message_iter_recurse(&iter, &variant);
        if (dbus.dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
            dbus_bool_t b = false;
            dbus.dbus_message_iter_get_basic(&variant, &b);
            value = b;
        }
    }
    dbus.dbus_message_unref(reply);
    return value;
}

std::string BusAddress(DBusLibrary& dbus, DBusConnection* session) {
    // Asks for the address of the separate accessibility bus; the result is empty when the call
    // fails or the reply holds no string.
    DBusMessage* reply = Call(dbus, session,
                              dbus.dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    if (!reply)
        return {};
    std::string address;
    DBusMessageIter iter;
    if (dbus.dbus_message_iter_init(reply, &iter) && dbus.dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_STRING) {
        const char* text = nullptr;
        dbus.dbus_message_iter_get_basic(&iter, &text);
        address = text;
    }
    dbus.dbus_message_unref(reply);
    return address;
}

// A private connection to a bus at `address`, registered with it; nullptr when none answers.
DBusConnection* Connect(DBusLibrary& dbus, const char* address) {
    DBusError error;
    dbus.dbus_error_init(&error);
    DBusConnection* connection = dbus.dbus_connection_open_private(address, &error);
    if (connection) {
        // A lost bus then does not end the process.
        dbus.dbus_connection_set_exit_on_disconnect(connection, false);
        // Registering sends Hello, which gives the connection its unique name; on failure the
        // connection is closed and released.
        if (!dbus.dbus_bus_register(connection, &error)) {
            dbus.dbus_connection_close(connection);
            dbus.dbus_connection_unref(connection);
            connection = nullptr;
        }
    }
    dbus.dbus_error_free(&error);
    return connection;
}

void Disconnect(DBusLibrary& dbus, DBusConnection* connection) {
    // libdbus requires a private connection to be closed before its last reference is dropped.
    dbus.dbus_connection_close(connection);
    dbus.dbus_connection_unref(connection);
}

}

std::unique_ptr<AtSpiBridge> AtSpiBridge::Start(const std::string& busAddress) {
    const char* sessionAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* off = std::getenv("NO_AT_BRIDGE");
    // With no session bus, or with NO_AT_BRIDGE set to exactly "1", no bridge is made.
    if (!sessionAddress || (off && std::strcmp(off, "1") == 0))
        return nullptr;
    std::unique_ptr<DBusLibrary> dbus = DBusLibrary::Load();
    if (!dbus)
        return nullptr;
    DBusConnection* session = Connect(*dbus, sessionAddress);
    if (!session)
        return nullptr;
    // ScreenReaderEnabled is asked only when IsEnabled is false.
    const bool enabled = StatusFlag(*dbus, session, "IsEnabled") || StatusFlag(*dbus, session, "ScreenReaderEnabled");
    // A given bus address is used instead of asking; when the bridge is disabled nothing is asked,
    // and the function returns below.
    const std::string address = !enabled || !busAddress.empty() ? busAddress : BusAddress(*dbus, session);
    // The session connection served only these queries, so it closes before the accessibility bus
    // opens.
    Disconnect(*dbus, session);
    if (!enabled || address.empty())
        return nullptr;
    DBusConnection* connection = Connect(*dbus, address.c_str());
    if (!connection)
        return nullptr;
    // From here the bridge owns the library and the connection; returning nullptr destroys it,
    // which disconnects.
    std::unique_ptr<AtSpiBridge> bridge(new AtSpiBridge(std::move(dbus), connection));
    if (!bridge->Register())
        return nullptr;
    // Requests that arrived while we waited for the registry's answer are already read.
    bridge->Service();
    return bridge;
}

AtSpiBridge::AtSpiBridge(std::unique_ptr<DBusLibrary> dbus, DBusConnection* connection)
    : m_dbus(std::move(dbus)), m_connection(connection) {
    m_uniqueName = m_dbus->dbus_bus_get_unique_name(m_connection);
}

AtSpiBridge::~AtSpiBridge() { Disconnect(*m_dbus, m_connection); }

bool AtSpiBridge::Register() {
    // The filter is added before Embed, so calls that arrive while Embed blocks reach Handle when
    // Service dispatches them.
    if (!m_dbus->dbus_connection_add_filter(m_connection, &AtSpiBridge::Filter, this, nullptr))
        return false;
    DBusMessage* call = m_dbus->dbus_message_new_method_call("org.a11y.atspi.Registry", kRootPath,
                                                             "org.a11y.atspi.Socket", "Embed");
    DBusWriter args(*m_dbus, call);
    args.Open(DBUS_TYPE_STRUCT, nullptr);
    args.String(m_uniqueName);
    args.Path(kRootPath);
    args.Close();
    DBusMessage* reply = Call(*m_dbus, m_connection, call);
    if (!reply)
        return false;
    DBusMessageIter iter, reference;
    // The reply is the registry's own reference; its name and path are kept, and registration
    // succeeds only when a name came back.
    if (m_dbus->dbus_message_iter_init(reply, &iter) && m_dbus->dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_STRUCT) {
        m_dbus->dbus_message_iter_recurse(&iter, &reference);
        const char* name = nullptr;
        const char* path = nullptr;
        m_dbus->dbus_message_iter_get_basic(&reference, &name);
        m_dbus->dbus_message_iter_next(&reference);
        m_dbus->dbus_message_iter_get_basic(&reference, &path);
        m_registryName = name;
        m_registryPath = path;
    }
    m_dbus->dbus_message_unref(reply);
    return !m_registryName.empty();
}

int AtSpiBridge::Descriptor() const {
    int fd = -1;
    return m_dbus->dbus_connection_get_unix_fd(m_connection, &fd) ? fd : -1;
}

bool AtSpiBridge::Service() {
    // Reads and writes whatever is ready without waiting; returns false once the connection is
    // closed.
    if (!m_dbus->dbus_connection_read_write(m_connection, 0))
        return false;
    // Each dispatch handles one message through the filter; repeating empties everything already
    // read.
    while (m_dbus->dbus_connection_dispatch(m_connection) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    return true;
}

DBusHandlerResult AtSpiBridge::Filter(DBusConnection*, DBusMessage* message, void* self) {
    return static_cast<AtSpiBridge*>(self)->Handle(message);
}

DBusHandlerResult AtSpiBridge::Handle(DBusMessage* message) {
    if (m_dbus->dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const char* pathText = m_dbus->dbus_message_get_path(message);
    const char* interfaceText = m_dbus->dbus_message_get_interface(message);
    const char* memberText = m_dbus->dbus_message_get_member(message);
    const std::string path = pathText ? pathText : "";
    if (path.rfind("/org/a11y/atspi/", 0) != 0)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    const std::string interface = interfaceText ? interfaceText : "";
    const std::string member = memberText ? memberText : "";

    DBusMessage* reply = m_dbus->dbus_message_new_method_return(message);
    bool answered = false;
    {
        DBusWriter writer(*m_dbus, reply);
        // The cache is answered with an empty array in the item signature.
        if (path == "/org/a11y/atspi/cache" && member == "GetItems") {
            writer.Open(DBUS_TYPE_ARRAY, "((so)(so)(so)iiassusau)");
            writer.Close();
            answered = true;
        } else if (Accessible* object = ObjectAt(path)) {
            answered = Answer(*object, interface, member, message, writer);
        }
    }
    // The writer's block has ended, so the unfinished reply is released and replaced by an
    // UnknownMethod error naming the method and path.
    if (!answered) {
        m_dbus->dbus_message_unref(reply);
        reply = m_dbus->dbus_message_new_error(message, "org.freedesktop.DBus.Error.UnknownMethod",
                                               ("No " + interface + "." + member + " at " + path).c_str());
    }
    m_dbus->dbus_connection_send(m_connection, reply, nullptr);
    m_dbus->dbus_message_unref(reply);
    // Every method call under the prefix gets a reply or an error, so it is always marked handled.
    return DBUS_HANDLER_RESULT_HANDLED;
}

std::string AtSpiBridge::PathOf(Accessible* object) {
    if (!object)
        return kNullPath;
    if (object == AccessibleRoot())
        return kRootPath;
    // The first sight of an object assigns m_nextId and records it both ways; later calls find the
    // same id, and m_nextId only advances here.
    auto [it, added] = m_ids.emplace(object, m_nextId);
    if (added)
        m_objects.emplace(m_nextId++, object);
    return kObjectPrefix + std::to_string(it->second);
}

Accessible* AtSpiBridge::ObjectAt(const std::string& path) const {
    if (path == kRootPath)
        return AccessibleRoot();
    if (path.rfind(kObjectPrefix, 0) != 0)
        return nullptr;
    char* end = nullptr;
    // The id must run as decimal digits to the end; "…/12x", or an id not in the map, gives
    // nullptr.
    const unsigned long id = std::strtoul(path.c_str() + std::strlen(kObjectPrefix), &end, 10);
    if (!end || *end)
        return nullptr;
    auto it = m_objects.find(std::uint32_t(id));
    return it == m_objects.end() ? nullptr : it->second;
}

void AtSpiBridge::AppendReference(DBusWriter& writer, Accessible* object) {
    writer.Open(DBUS_TYPE_STRUCT, nullptr);
    writer.String(m_uniqueName);
    writer.Path(PathOf(object));
    writer.Close();
}

void AtSpiBridge::Emit(Accessible& object, const char* interface, const char* member, const char* minor,
                       int detail1, Accessible* child, const std::string* text) {
    // The body is the minor detail, detail1, a detail2 of 0, a variant of data, and an empty
    // property dictionary.
    DBusMessage* signal = m_dbus->dbus_message_new_signal(PathOf(&object).c_str(), interface, member);
    {
        DBusWriter writer(*m_dbus, signal);
        writer.String(minor);
        writer.Int(detail1);
        writer.Int(0);
        // The variant carries a child reference if given, else the text, else the integer 0.
        if (child) {
            writer.Open(DBUS_TYPE_VARIANT, "(so)");
            AppendReference(writer, child);
        } else if (text) {
            writer.Open(DBUS_TYPE_VARIANT, "s");
            writer.String(*text);
        } else {
            writer.Open(DBUS_TYPE_VARIANT, "i");
            writer.Int(0);
        }
        writer.Close();
        writer.Open(DBUS_TYPE_ARRAY, "{sv}");
        writer.Close();
    }
    m_dbus->dbus_connection_send(m_connection, signal, nullptr);
    m_dbus->dbus_message_unref(signal);
    // Flushing sends the signal now rather than at the next Service.
    m_dbus->dbus_connection_flush(m_connection);
}

void AtSpiBridge::FocusChanged(Accessible& object) {
    // Focus is reported twice: as the focused state set to 1, then as a Focus event.
    Emit(object, "org.a11y.atspi.Event.Object", "StateChanged", "focused", 1);
    Emit(object, "org.a11y.atspi.Event.Focus", "Focus", "", 0);
}

void AtSpiBridge::NameChanged(Accessible& object) {
    const std::string name = object.Name();
    Emit(object, "org.a11y.atspi.Event.Object", "PropertyChange", "accessible-name", 0, nullptr, &name);
}

void AtSpiBridge::ValueChanged(Accessible& object) {
    // A combo box reports a selection change; any other object reports only that its visible data
    // changed, with no value.
    if (object.Role() == AccessibleRole::ComboBox)
        Emit(object, "org.a11y.atspi.Event.Object", "SelectionChanged", "", 0);
    else
        Emit(object, "org.a11y.atspi.Event.Object", "VisibleDataChanged", "", 0);
}

void AtSpiBridge::WindowShown(Accessible& form) {
    Accessible* root = AccessibleRoot();
    // The root is told of the new child and its index; with no root, only the form's own three
    // signals go out.
    if (root)
        Emit(*root, "org.a11y.atspi.Event.Object", "ChildrenChanged", "add", form.IndexInParent(), &form);
    Emit(form, "org.a11y.atspi.Event.Object", "StateChanged", "showing", 1);
    Emit(form, "org.a11y.atspi.Event.Window", "Create", "", 0);
    Emit(form, "org.a11y.atspi.Event.Window", "Activate", "", 0);
}

void AtSpiBridge::WindowHidden(Accessible& form) {
    Emit(form, "org.a11y.atspi.Event.Window", "Deactivate", "", 0);
    Emit(form, "org.a11y.atspi.Event.Window", "Destroy", "", 0);
    if (Accessible* root = AccessibleRoot())
        Emit(*root, "org.a11y.atspi.Event.Object", "ChildrenChanged", "remove", -1, &form);
}

void AtSpiBridge::Destroyed(Accessible& object) {
    auto it = m_ids.find(&object);
    // Objects that never got a path are not in the maps; after erasure, the old path resolves to
    // nullptr.
    if (it == m_ids.end())
        return;
    m_objects.erase(it->second);
    m_ids.erase(it);
}

}
