#pragma once
#include "platform/Accessible.h"

class TControlAccessible;

// A part of a control that is not a control of its own: the close box of the frame a form draws,
// or an item of a list.
class TAccessiblePart : public platform::Accessible {
public:
    enum class TKind { CloseBox, Item };
    TAccessiblePart(TControlAccessible& owner, TKind kind, int index)
        : m_owner(owner), m_kind(kind), m_index(index) {}

    TKind Kind() const { return m_kind; }

    platform::AccessibleRole Role() const override;
    std::string Name() const override;
    std::string Description() const override { return {}; }
    unsigned State() const override;
    TRect ScreenBounds() const override;
    std::string Value() const override { return {}; }
    int CharacterCount() const override { return 0; }
    std::string DefaultAction() const override;
    bool DoDefaultAction() override;
    platform::Accessible* Parent() const override;
    int ChildCount() const override { return 0; }
    platform::Accessible* Child(int) const override { return nullptr; }

private:
    TControlAccessible& m_owner;
    TKind m_kind;
    int m_index;   // the item's index
};
