/*
 * Answers accessibility queries for a form's close box or a list item by asking the owning
 * control's accessible object. An item's text and selection come from its Describe info, and the
 * close box's bounds come from the form frame's geometry.
 */
#include "toolkit/TAccessiblePart.h"

#include "toolkit/FormFrame.h"
#include "toolkit/TControlAccessible.h"
#include "toolkit/TCustomForm.h"
#include "toolkit/TStrings.h"

using platform::AccessibleRole;

AccessibleRole TAccessiblePart::Role() const {
    return m_kind == TKind::CloseBox ? AccessibleRole::PushButton : AccessibleRole::ListItem;
}

std::string TAccessiblePart::Name() const {
    if (m_kind == TKind::CloseBox)
        return "关闭";
    const TAccessibleInfo info = m_owner.Describe();
    // An index past the items, or a control with no items, gives an empty name.
    return info.items && m_index < info.items->Count() ? GbkToUtf8((*info.items)[m_index]) : "";
}

unsigned TAccessiblePart::State() const {
    if (m_kind == TKind::CloseBox)
        return m_owner.State() & platform::asUnavailable;
    const unsigned selected = m_owner.Describe().selected == m_index ? platform::asSelected : 0;
    return platform::asSelectable | selected;
}

TRect TAccessiblePart::ScreenBounds() const {
    const TControl& form = m_owner.Control();
    // Items report no bounds, and the close box has none while the form is off screen.
    if (m_kind == TKind::Item || !form.Showing())
        return {};
    const auto& frame = static_cast<const TCustomForm&>(form);
    return FormFrame::CloseBoxRect(frame.BorderStyle(), frame.Width()).Offset(frame.Left(), frame.Top());
}

std::string TAccessiblePart::DefaultAction() const {
    return m_kind == TKind::CloseBox ? "press" : "";
}

bool TAccessiblePart::DoDefaultAction() {
    if (m_kind != TKind::CloseBox || !platform::Installed())
        return false;
    auto& form = static_cast<TCustomForm&>(m_owner.Control());
    // The close runs later as a posted task, and only if the form still exists by then.
    platform::Current().PostTask([&form, alive = TComponentTracker(&form)] {
        if (alive.Alive())
            form.Close();
    });
    return true;
}

platform::Accessible* TAccessiblePart::Parent() const { return &m_owner; }
