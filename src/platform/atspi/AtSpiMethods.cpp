// What the bridge's objects answer: the Accessible, Application, Component, Action, Text and
// Selection interfaces and their properties.
#include "platform/atspi/AtSpiBridge.h"

#include "platform/atspi/DBusWriter.h"
#include "text/AnsiString.h"
#include "text/CharCodec.h"

#include <vector>

namespace platform::atspi {

namespace {

// AT-SPI's role numbers.
std::uint32_t RoleNumber(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Application: return 75;
    case AccessibleRole::Dialog: return 16;
    case AccessibleRole::Alert: return 2;
    case AccessibleRole::StaticText: return 29;   // label
    case AccessibleRole::Text: return 61;
    case AccessibleRole::PasswordText: return 40;
    case AccessibleRole::ComboBox: return 11;
    case AccessibleRole::ListItem: return 32;
    case AccessibleRole::PushButton: return 43;
    }
    // Any role not listed reports 0 here and "unknown" from RoleName, so the two switches must
    // cover the same roles.
    return 0;
}

// Answers both GetRoleName and GetLocalizedRoleName, so the name is never translated.
const char* RoleName(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::Application: return "application";
    case AccessibleRole::Dialog: return "dialog";
    case AccessibleRole::Alert: return "alert";
    case AccessibleRole::StaticText: return "label";
    case AccessibleRole::Text: return "text";
    case AccessibleRole::PasswordText: return "password text";
    case AccessibleRole::ComboBox: return "combo box";
    case AccessibleRole::ListItem: return "list item";
    case AccessibleRole::PushButton: return "push button";
    }
    return "unknown";
}

// The roles whose objects offer the Text interface; ShownText reads the Name of a static text and
// the Value of the others.
bool IsText(AccessibleRole role) {
    return role == AccessibleRole::Text || role == AccessibleRole::PasswordText || role == AccessibleRole::StaticText;
}

// AT-SPI's state numbers, as a bit set of two words.
std::vector<std::uint32_t> StateSet(const Accessible& object) {
    // Two 32-bit words hold bit numbers 0 to 63: bit n goes to word n / 32 at position n % 32, so
    // read only (43) lands in the second word as bit 11.
    std::uint32_t words[2] = {0, 0};
    auto set = [&](unsigned bit) { words[bit / 32] |= 1u << (bit % 32); };
    const AccessibleRole role = object.Role();
    // The application object reports an empty set, neither enabled nor visible.
    if (role == AccessibleRole::Application)
        return {0, 0};
    const unsigned state = object.State();
    // Enabled and sensitive are set together, from the absence of the unavailable flag.
    if (!(state & asUnavailable)) {
        set(8);    // enabled
        set(24);   // sensitive
    }
    // Visibility comes from geometry alone: an object with empty screen bounds is neither visible
    // nor showing.
    if (!object.ScreenBounds().IsEmpty()) {
        set(30);   // visible
        set(25);   // showing
    }
    // Each pair maps one toolkit state flag to its AT-SPI bit; a flag not listed here is not
    // reported.
    const std::pair<unsigned, unsigned> mapped[] = {
        {asFocusable, 11}, {asFocused, 12}, {asEditable, 7}, {asReadOnly, 43}, {asDefault, 39},
        {asSelectable, 22}, {asSelected, 23}, {asModal, 16}, {asActive, 1},
    };
    for (const auto& [bit, number] : mapped)
        if (state & bit)
            set(number);
    // Static text is left out, so only the editable text roles claim single line.
    if (role == AccessibleRole::Text || role == AccessibleRole::PasswordText)
        set(26);   // single line
    return {words[0], words[1]};
}

// The list GetInterfaces reports; it has to agree with what Answer and AnswerProperty handle for
// each role, or a client will call methods that come back unknown.
std::vector<std::string> Interfaces(const Accessible& object) {
    const AccessibleRole role = object.Role();
    if (role == AccessibleRole::Application)
        return {"org.a11y.atspi.Accessible", "org.a11y.atspi.Application"};
    std::vector<std::string> interfaces{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
    // Action is offered only when there is a default action, matching NActions of 0 or 1.
    if (!object.DefaultAction().empty())
        interfaces.push_back("org.a11y.atspi.Action");
    if (IsText(role))
        interfaces.push_back("org.a11y.atspi.Text");
    if (role == AccessibleRole::ComboBox)
        interfaces.push_back("org.a11y.atspi.Selection");
    return interfaces;
}

// The text the Text interface shows: a password as one '*' a character, never its content.
std::u32string ShownText(const Accessible& object) {
    // A protected object yields CharacterCount asterisks without reading its Name or Value at all.
    if (object.State() & asProtected)
        return std::u32string(std::size_t(object.CharacterCount()), U'*');
    const std::string utf8 = object.Role() == AccessibleRole::StaticText ? object.Name() : object.Value();
    // The UTF-8 is decoded one code point at a time, so GetText offsets and CharacterCount count
    // characters, not bytes.
    std::u32string text;
    for (std::size_t pos = 0; pos < utf8.size();)
        text += NextUtf8Char(utf8, pos);
    return text;
}

// The bounds in the coordinates AT-SPI asks for: 0 the screen, 1 the object's window.
TRect Extents(const Accessible& object, std::uint32_t coordinates) {
    TRect bounds = object.ScreenBounds();
    // Any value other than 1 is treated as screen coordinates.
    if (coordinates != 1)
        return bounds;
    // Walks up to the ancestor whose parent is the root, the top-level form: for a button at
    // screen (110,220) in a form at (100,200), the result starts at (10,20). The root itself stays
    // its own window.
    const Accessible* top = &object;
    while (top->Parent() && top->Parent()->Parent())
        top = top->Parent();
    const TRect window = top->ScreenBounds();
    return bounds.Offset(-window.Left, -window.Top);
}

// The arguments of a call, read in order.
class Arguments {
public:
    // A call with no arguments leaves m_valid false, so every read returns its fallback.
    Arguments(DBusLibrary& dbus, DBusMessage* message) : m_dbus(dbus) {
        m_valid = m_dbus.dbus_message_iter_init(message, &m_iter);
    }
    std::int32_t Int() { return Basic<std::int32_t>(DBUS_TYPE_INT32, 0); }
    std::uint32_t UInt() { return Basic<std::uint32_t>(DBUS_TYPE_UINT32, 0); }
    std::string String() {
        // A missing or wrongly typed argument gives the empty string rather than a null pointer.
        const char* text = Basic<const char*>(DBUS_TYPE_STRING, "");
        return text;
    }

private:
    template <typename T>
    T Basic(int type, T fallback) {
        // A mismatched argument is not consumed, so the next read sees that same argument again.
        if (!m_valid || m_dbus.dbus_message_iter_get_arg_type(&m_iter) != type)
            return fallback;
        T value = fallback;
        m_dbus.dbus_message_iter_get_basic(&m_iter, &value);
        // dbus_message_iter_next returns false after the last argument, which makes any further
        // read return its fallback.
        m_valid = m_dbus.dbus_message_iter_next(&m_iter);
        return value;
    }
    DBusLibrary& m_dbus;
    DBusMessageIter m_iter;
    bool m_valid = false;
};

}

bool AtSpiBridge::Answer(Accessible& object, const std::string& interface, const std::string& member,
                         DBusMessage* call, DBusWriter& reply) {
    // The arguments are consumed in the order each branch below reads them.
    Arguments args(*m_dbus, call);
    if (interface == "org.freedesktop.DBus.Properties") {
        // Properties calls carry the interface name first; Get then carries the property name,
        // read after it.
        const std::string propertyInterface = args.String();
        if (member == "Get") {
            return AnswerProperty(object, propertyInterface, args.String(), reply);
        }
        if (member == "GetAll") {
            AnswerAllProperties(object, propertyInterface, reply);
            return true;
        }
        if (member == "Set")
            return true;   // the registry's application id: nothing here depends on it
        return false;
    }
    if (interface == "org.a11y.atspi.Accessible") {
        if (member == "GetChildAtIndex") {
            AppendReference(reply, object.Child(args.Int()));
        } else if (member == "GetChildren") {
            // Each child goes in as one (so) element, a bus name and an object path.
            reply.Open(DBUS_TYPE_ARRAY, "(so)");
            for (int i = 0, count = object.ChildCount(); i < count; ++i)
                AppendReference(reply, object.Child(i));
            reply.Close();
        } else if (member == "GetIndexInParent") {
            reply.Int(object.IndexInParent());
        } else if (member == "GetRelationSet") {
            // Relations and attributes are answered with empty arrays of the expected signature,
            // so the reply is still well formed.
            reply.Open(DBUS_TYPE_ARRAY, "(ua(so))");
            reply.Close();
        } else if (member == "GetRole") {
            reply.UInt(RoleNumber(object.Role()));
        } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
            reply.String(RoleName(object.Role()));
        } else if (member == "GetState") {
            reply.Open(DBUS_TYPE_ARRAY, "u");
            for (std::uint32_t word : StateSet(object))
                reply.UInt(word);
            reply.Close();
        } else if (member == "GetAttributes") {
            reply.Open(DBUS_TYPE_ARRAY, "{ss}");
            reply.Close();
        } else if (member == "GetApplication") {
            // The application's reference is the root of the accessible tree.
            AppendReference(reply, AccessibleRoot());
        } else if (member == "GetInterfaces") {
            reply.Open(DBUS_TYPE_ARRAY, "s");
            for (const std::string& name : Interfaces(object))
                reply.String(name);
            reply.Close();
        } else {
            return false;
        }
        return true;
    }
    if (interface == "org.a11y.atspi.Application" && member == "GetLocale") {
        reply.String("zh_CN");
        return true;
    }
    if (interface == "org.a11y.atspi.Component") {
        if (member == "GetExtents") {
            // GetExtents answers one (iiii) struct of x, y, width and height; GetPosition below
            // answers two separate integers.
            const TRect r = Extents(object, args.UInt());
            reply.Open(DBUS_TYPE_STRUCT, nullptr);
            reply.Int(r.Left);
            reply.Int(r.Top);
            reply.Int(r.Width());
            reply.Int(r.Height());
            reply.Close();
        } else if (member == "GetPosition") {
            const TRect r = Extents(object, args.UInt());
            reply.Int(r.Left);
            reply.Int(r.Top);
        } else if (member == "GetSize") {
            // The size does not depend on the coordinate type, so no argument is read.
            const TRect r = object.ScreenBounds();
            reply.Int(r.Width());
            reply.Int(r.Height());
        } else if (member == "Contains") {
            // Contains reads x, y, then the coordinate type, and tests the point against the
            // bounds in those coordinates.
            const int x = args.Int();
            const int y = args.Int();
            reply.Bool(Extents(object, args.UInt()).Contains({x, y}));
        } else if (member == "GetLayer") {
            reply.UInt(object.Window() ? 7 : 3);   // window, widget
        } else if (member == "GetMDIZOrder") {
            reply.Short(0);
        } else if (member == "GetAlpha") {
            reply.Double(1.0);
        } else if (member == "GrabFocus") {
            // Focus cannot be moved from the bus: GrabFocus always answers false.
            reply.Bool(false);
        } else {
            return false;
        }
        return true;
    }
    if (interface == "org.a11y.atspi.Action") {
        // Read once for every Action member; an empty string means the object has no action.
        const std::string action = object.DefaultAction();
        if (member == "GetActions") {
            reply.Open(DBUS_TYPE_ARRAY, "(sss)");
            if (!action.empty()) {
                // One (sss) entry of name, description and key binding, the last two empty.
                reply.Open(DBUS_TYPE_STRUCT, nullptr);
                reply.String(action);
                reply.String("");
                reply.String("");
                reply.Close();
            }
            reply.Close();
        } else if (member == "GetName" || member == "GetLocalizedName") {
            // Only index 0 exists; other indexes get an empty name.
            reply.String(args.Int() == 0 ? action : "");
        } else if (member == "GetDescription" || member == "GetKeyBinding") {
            reply.String("");
        } else if (member == "DoAction") {
            // The && means DoDefaultAction runs only for index 0, and its result becomes the
            // reply.
            reply.Bool(args.Int() == 0 && object.DoDefaultAction());
        } else {
            return false;
        }
        return true;
    }
    if (interface == "org.a11y.atspi.Text" && member == "GetText") {
        const std::u32string text = ShownText(object);
        // Negative starts are clamped to 0, and an end of -1 or past the text means the end: for
        // "abc", GetText(1, -1) gives "bc". A start at or past the end gives an empty string, so
        // substr never goes out of range.
        const int start = std::max(args.Int(), 0);
        int end = args.Int();
        if (end < 0 || std::size_t(end) > text.size())
            end = int(text.size());
        reply.String(start < end ? Utf32ToUtf8(text.substr(std::size_t(start), std::size_t(end - start))) : "");
        return true;
    }
    if (interface == "org.a11y.atspi.Selection") {
        // The selected children are collected first, so GetSelectedChild indexes among them rather
        // than among all children: with items 0 to 4 and only item 3 selected, index 0 returns
        // item 3.
        std::vector<Accessible*> selected;
        for (int i = 0, count = object.ChildCount(); i < count; ++i)
            if (object.Child(i)->State() & asSelected)
                selected.push_back(object.Child(i));
        if (member == "GetSelectedChild") {
            const int index = args.Int();
            // An index outside the selection passes nullptr to AppendReference.
            AppendReference(reply, index >= 0 && std::size_t(index) < selected.size() ? selected[std::size_t(index)] : nullptr);
        } else if (member == "IsChildSelected") {
            const Accessible* child = object.Child(args.Int());
            // Child may return nothing for the index; that counts as not selected.
            reply.Bool(child && (child->State() & asSelected));
        } else if (member == "SelectChild" || member == "DeselectChild" || member == "DeselectSelectedChild" ||
                   member == "SelectAll" || member == "ClearSelection") {
            reply.Bool(false);   // the list is changed by the keyboard, as a sighted user does
        } else {
            return false;
        }
        return true;
    }
    return false;
}

bool AtSpiBridge::AnswerProperty(Accessible& object, const std::string& interface, const std::string& name,
                                 DBusWriter& reply) {
    // Every property value is wrapped in a variant carrying its own signature, as Properties.Get
    // replies require.
    auto string = [&](const std::string& value) {
        reply.Open(DBUS_TYPE_VARIANT, "s");
        reply.String(value);
        reply.Close();
    };
    auto integer = [&](std::int32_t value) {
        reply.Open(DBUS_TYPE_VARIANT, "i");
        reply.Int(value);
        reply.Close();
    };
    if (interface == "org.a11y.atspi.Accessible") {
        if (name == "Name") {
            string(object.Name());
        } else if (name == "Description") {
            string(object.Description());
        } else if (name == "HelpText" || name == "AccessibleId") {
            string("");
        } else if (name == "Locale") {
            string("zh_CN");
        } else if (name == "ChildCount") {
            integer(object.ChildCount());
        } else if (name == "Parent") {
            reply.Open(DBUS_TYPE_VARIANT, "(so)");
            // The root's parent is the registry's desktop from m_registryName and m_registryPath,
            // written as a bus name and path rather than through AppendReference; every other
            // object names its toolkit parent.
            if (&object == AccessibleRoot()) {
                reply.Open(DBUS_TYPE_STRUCT, nullptr);
                reply.String(m_registryName);
                reply.Path(m_registryPath);
                reply.Close();
            } else {
                AppendReference(reply, object.Parent());
            }
            reply.Close();
        } else {
            return false;
        }
        return true;
    }
    if (interface == "org.a11y.atspi.Application") {
        if (name == "ToolkitName") {
            string("passwordedit");
        } else if (name == "Version") {
            string("1.0");
        } else if (name == "AtspiVersion") {
            string("2.1");
        } else if (name == "Id") {
            integer(m_applicationId);
        } else {
            return false;
        }
        return true;
    }
    if (interface == "org.a11y.atspi.Action" && name == "NActions") {
        // Kept in step with GetActions: one action when a default action exists.
        integer(object.DefaultAction().empty() ? 0 : 1);
        return true;
    }
    if (interface == "org.a11y.atspi.Text" && name == "CharacterCount") {
        // Counted from ShownText, so a password reports its asterisk count and other text counts
        // code points.
        integer(int(ShownText(object).size()));
        return true;
    }
    if (interface == "org.a11y.atspi.Text" && name == "CaretOffset") {
        // The caret is reported at the end of the text while focused and at 0 otherwise; no caret
        // position is read from the toolkit.
        integer(object.State() & asFocused ? int(ShownText(object).size()) : 0);
        return true;
    }
    if (interface == "org.a11y.atspi.Selection" && name == "NSelectedChildren") {
        // Counts the same children that the Selection branch of Answer treats as selected.
        int count = 0;
        for (int i = 0; i < object.ChildCount(); ++i)
            count += (object.Child(i)->State() & asSelected) ? 1 : 0;
        integer(count);
        return true;
    }
    return false;
}

void AtSpiBridge::AnswerAllProperties(Accessible& object, const std::string& interface, DBusWriter& reply) {
    // Only these names go into GetAll; HelpText and AccessibleId, which Get answers, are left out.
    static const char* const accessible[] = {"Name", "Description", "Parent", "ChildCount", "Locale"};
    static const char* const application[] = {"ToolkitName", "Version", "AtspiVersion", "Id"};
    // The dictionary is always opened and closed, so an interface with no list, such as Component,
    // gets an empty a{sv}.
    reply.Open(DBUS_TYPE_ARRAY, "{sv}");
    auto entries = [&](const auto& names) {
        for (const char* name : names) {
            reply.Open(DBUS_TYPE_DICT_ENTRY, nullptr);
            reply.String(name);
            // Each listed name is one AnswerProperty handles for its interface, so every entry
            // receives its variant value.
            AnswerProperty(object, interface, name, reply);
            reply.Close();
        }
    };
    if (interface == "org.a11y.atspi.Accessible")
        entries(accessible);
    else if (interface == "org.a11y.atspi.Application")
        entries(application);
    reply.Close();
}

}
