// How the standard controls describe themselves to assistive technologies.
#include "controls/TButton.h"
#include "controls/TComboBox.h"
#include "controls/TEdit.h"
#include "controls/TErrorBox.h"
#include "controls/TLabel.h"
#include "controls/TxImageButton.h"
#include "text/GbkChar.h"
#include "toolkit/TAccessibleInfo.h"

using platform::AccessibleRole;

// A label with an empty caption is marked ignored, so it adds nothing to the tree; its name is
// still set, to that empty caption.
void TLabel::DescribeAccessible(TAccessibleInfo& info) const {
    info.role = AccessibleRole::StaticText;
    info.ignored = Caption().empty();
    info.name = Caption();
}

// A masked text tells only how many characters it holds: its text is never read, not even into
// a copy.
void TEdit::DescribeAccessible(TAccessibleInfo& info) const {
    info.ignored = false;
    // States are or-ed into whatever info already holds and never cleared here; an edit is marked
    // either read-only or editable, never both.
    info.state |= m_readOnly ? platform::asReadOnly : platform::asEditable;
    if (m_passwordChar) {
        info.role = AccessibleRole::PasswordText;
        info.state |= platform::asProtected;
        info.characterCount = int(GbkCharCount(m_text.View()));
        // Returning here leaves info.value unset, so a masked text is described only by its
        // character count.
        return;
    }
    info.role = AccessibleRole::Text;
    info.value = AnsiString(m_text.View());
}

void TComboBox::DescribeAccessible(TAccessibleInfo& info) const {
    info.role = AccessibleRole::ComboBox;
    info.ignored = false;
    info.value = Text();
    // A pointer to the box's own list rather than a copy, so it shows the items as they are when
    // it is read.
    info.items = &m_items;
    // -1 when no item is chosen.
    info.selected = m_itemIndex;
}

void TButton::DescribeAccessible(TAccessibleInfo& info) const {
    info.role = AccessibleRole::PushButton;
    info.ignored = false;
    info.name = Caption();
    info.action = "press";
    if (m_default)
        info.state |= platform::asDefault;
}

void TxImageButton::DescribeAccessible(TAccessibleInfo& info) const {
    info.role = AccessibleRole::PushButton;
    info.ignored = false;
    info.name = Caption();
    info.action = "press";
}

void TErrorBox::DescribeAccessible(TAccessibleInfo& info) const {
    // The form describes itself first; only the role and the description are replaced here.
    TForm::DescribeAccessible(info);
    info.role = AccessibleRole::Alert;
    info.description = m_text->Caption();
}
