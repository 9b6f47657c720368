#pragma once
#include "graphics/Types.h"
#include "platform/Platform.h"

#include <string>

// What assistive technologies (screen readers, magnifiers) are told of the user interface: a tree
// of accessible objects that the toolkit keeps, and notifications of what changes in it. The
// bridges of the window systems (AT-SPI on Linux, MSAA on Windows) read the tree and forward the
// notifications; the toolkit knows none of them.
namespace platform {

enum class AccessibleRole {
    Application,    // the tree's root: the forms that are on screen
    Dialog,
    Alert,          // a message box: the user is to read it
    StaticText,
    Text,           // editable text
    PasswordText,   // masked text: its content is never told
    ComboBox,
    ListItem,
    PushButton,
};

// State bits.
inline constexpr unsigned asFocusable = 1;
inline constexpr unsigned asFocused = 2;
inline constexpr unsigned asUnavailable = 4;     // disabled
inline constexpr unsigned asProtected = 8;       // a password: only its length is told
inline constexpr unsigned asReadOnly = 16;
inline constexpr unsigned asDefault = 32;        // the button Enter presses
inline constexpr unsigned asSelectable = 64;
inline constexpr unsigned asSelected = 128;
inline constexpr unsigned asModal = 256;
inline constexpr unsigned asActive = 512;        // the active window
inline constexpr unsigned asEditable = 1024;

class Accessible {
public:
    virtual ~Accessible() = default;
    virtual AccessibleRole Role() const = 0;
    // Texts are UTF-8.
    virtual std::string Name() const = 0;
    virtual std::string Description() const = 0;
    virtual unsigned State() const = 0;
    // In screen coordinates; empty when the object is not on screen.
    virtual TRect ScreenBounds() const = 0;
    // Empty for protected text.
    virtual std::string Value() const = 0;
    // Characters of the value; the one thing told of protected text.
    virtual int CharacterCount() const = 0;
    // The name of the default action ("press"), empty when there is none.
    virtual std::string DefaultAction() const = 0;
    // Queues the default action, which does what a click does. It runs from the event loop, after
    // the caller returned, because it may show a modal form. False when there is no action.
    virtual bool DoDefaultAction() = 0;
    virtual Accessible* Parent() const = 0;
    virtual int ChildCount() const = 0;
    // nullptr when out of range.
    virtual Accessible* Child(int index) const = 0;
    // This object's index among its parent's children; -1 for the root.
    int IndexInParent() const;
    // The window of a top-level object (a form); 0 for the others.
    virtual NativeHandle Window() const { return 0; }
};

// Notifications for assistive technologies. The toolkit calls the installed bridge, when one
// runs; objects are valid for the duration of the call.
class AccessibilityBridge {
public:
    virtual ~AccessibilityBridge() = default;
    virtual void FocusChanged(Accessible& object) = 0;
    virtual void NameChanged(Accessible& object) = 0;
    // The value or the selection changed; for protected text, its length.
    virtual void ValueChanged(Accessible& object) = 0;
    // A form was shown (an Alert is announced) or hidden.
    virtual void WindowShown(Accessible& form) = 0;
    virtual void WindowHidden(Accessible& form) = 0;
    // The object is destroyed when this returns: the bridge forgets it.
    virtual void Destroyed(Accessible& object) = 0;
};

// The toolkit's root object, which the bridges start from.
void SetAccessibleRoot(Accessible* root);
Accessible* AccessibleRoot();
// The bridge of the installed platform; nullptr when no assistive technology listens (or no
// platform is installed).
AccessibilityBridge* Accessibility();

}
