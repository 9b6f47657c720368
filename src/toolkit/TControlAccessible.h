#pragma once
#include "platform/Accessible.h"
#include "toolkit/TAccessibleInfo.h"

#include <memory>
#include <vector>

class TControl;
class TAccessiblePart;

// A control as assistive technologies see it: what the control describes (DescribeAccessible)
// completed with what the toolkit knows of every control. Owned by its control and made on first
// use; a running bridge is told when it goes.
class TControlAccessible : public platform::Accessible {
public:
    explicit TControlAccessible(TControl& control);
    ~TControlAccessible() override;

    TControl& Control() const { return m_control; }
    // A name that replaces the described one (a button that shows only a picture).
    void SetName(const AnsiString& gbk) { m_name = gbk; }
    TAccessibleInfo Describe() const;

    platform::AccessibleRole Role() const override;
    std::string Name() const override;
    std::string Description() const override;
    unsigned State() const override;
    TRect ScreenBounds() const override;
    std::string Value() const override;
    int CharacterCount() const override;
    std::string DefaultAction() const override;
    bool DoDefaultAction() override;
    platform::Accessible* Parent() const override;
    int ChildCount() const override;
    platform::Accessible* Child(int index) const override;
    platform::NativeHandle Window() const override;

private:
    friend class TAccessiblePart;
    std::vector<platform::Accessible*> Children() const;
    // Parts that are no controls: a form frame's close box, a list's items. Kept while their
    // number stays; the ones that go are announced as destroyed.
    void UpdateParts(const TAccessibleInfo& info) const;

    TControl& m_control;
    AnsiString m_name;
    mutable std::vector<std::unique_ptr<TAccessiblePart>> m_parts;
};
