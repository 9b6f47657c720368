/*
 * Declares the root node of the accessible tree. Its fixed answers give no parent, bounds, state,
 * value or action, and only its name and its children are computed from the application.
 */
#pragma once
#include "platform/Accessible.h"

// The root of the toolkit's accessible tree: the application, whose children are the forms on
// screen.
class TApplicationAccessible : public platform::Accessible {
public:
    platform::AccessibleRole Role() const override { return platform::AccessibleRole::Application; }
    std::string Name() const override;
    std::string Description() const override { return {}; }
    unsigned State() const override { return 0; }
    TRect ScreenBounds() const override { return {}; }
    std::string Value() const override { return {}; }
    int CharacterCount() const override { return 0; }
    std::string DefaultAction() const override { return {}; }
    bool DoDefaultAction() override { return false; }
    platform::Accessible* Parent() const override { return nullptr; }
    int ChildCount() const override;
    platform::Accessible* Child(int index) const override;
};

// Returns one function-local static root, created on the first call and shared by every caller.
TApplicationAccessible& ApplicationAccessible();
