/*
 * Builds the accessible root's answers from the application object. Its name is the title
 * converted from GBK, and its children are the forms now showing. That list is rebuilt on every
 * query, so indexes follow the order of Application->Forms().
 */
#include "toolkit/TApplicationAccessible.h"

#include "toolkit/TApplication.h"
#include "toolkit/TControlAccessible.h"
#include "toolkit/TCustomForm.h"

#include <vector>

namespace {

std::vector<TCustomForm*> FormsOnScreen() {
    std::vector<TCustomForm*> forms;
    for (TCustomForm* form : Application->Forms())
        if (form->Showing())
            forms.push_back(form);
    return forms;
}

}

std::string TApplicationAccessible::Name() const { return GbkToUtf8(Application->Title()); }

int TApplicationAccessible::ChildCount() const { return int(FormsOnScreen().size()); }

platform::Accessible* TApplicationAccessible::Child(int index) const {
    // An index outside the showing forms gives nullptr.
    const std::vector<TCustomForm*> forms = FormsOnScreen();
    if (index < 0 || std::size_t(index) >= forms.size())
        return nullptr;
    return &forms[std::size_t(index)]->AccessibleObject();
}

TApplicationAccessible& ApplicationAccessible() {
    static TApplicationAccessible root;
    return root;
}
