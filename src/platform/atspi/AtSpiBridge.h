#pragma once
#include "platform/Accessible.h"
#include "platform/atspi/DBusLibrary.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform::atspi {

class DBusWriter;

// The toolkit's accessible tree on the AT-SPI accessibility bus: an application registered with
// the registry, whose objects answer the Accessible, Component, Action and Text interfaces (and
// Selection for a list) and announce focus, window and value changes. Requests are read from the
// bus by Service(), which the backend's event wait calls when Descriptor() is readable; actions
// that may show a modal form are queued on the platform, so a request never waits for one.
class AtSpiBridge : public AccessibilityBridge {
public:
    // A bridge when assistive technologies are enabled on this session (org.a11y.Status) and the
    // accessibility bus answers; nullptr otherwise, with nothing left loaded or connected.
    // `busAddress` is the root window's AT_SPI_BUS property; empty asks the session bus.
    static std::unique_ptr<AtSpiBridge> Start(const std::string& busAddress);
    ~AtSpiBridge() override;

    int Descriptor() const;
    // Reads and answers the waiting requests; false when the bus has gone.
    bool Service();

    void FocusChanged(Accessible& object) override;
    void NameChanged(Accessible& object) override;
    void ValueChanged(Accessible& object) override;
    void WindowShown(Accessible& form) override;
    void WindowHidden(Accessible& form) override;
    void Destroyed(Accessible& object) override;

private:
    AtSpiBridge(std::unique_ptr<DBusLibrary> dbus, DBusConnection* connection);
    bool Register();
    static DBusHandlerResult Filter(DBusConnection*, DBusMessage* message, void* self);
    DBusHandlerResult Handle(DBusMessage* message);
    // The replies of the interfaces (AtSpiMethods.cpp); false when the method is unknown.
    bool Answer(Accessible& object, const std::string& interface, const std::string& member,
                DBusMessage* call, DBusWriter& reply);
    bool AnswerProperty(Accessible& object, const std::string& interface, const std::string& name,
                        DBusWriter& reply);
    void AnswerAllProperties(Accessible& object, const std::string& interface, DBusWriter& reply);
    // An event of `object`; its data is `child` as a reference, or `text`, or 0.
    void Emit(Accessible& object, const char* interface, const char* member, const char* minor,
              int detail1, Accessible* child = nullptr, const std::string* text = nullptr);

    std::string PathOf(Accessible* object);
    Accessible* ObjectAt(const std::string& path) const;
    void AppendReference(DBusWriter& writer, Accessible* object);

    std::unique_ptr<DBusLibrary> m_dbus;
    DBusConnection* m_connection;
    std::string m_uniqueName;
    std::string m_registryName, m_registryPath;   // the desktop our root is embedded in
    std::map<Accessible*, std::uint32_t> m_ids;
    std::map<std::uint32_t, Accessible*> m_objects;
    std::uint32_t m_nextId = 1;
    std::int32_t m_applicationId = 0;
};

}
