#pragma once
#include "controls/TEdit.h"
#include "support/TestDriver.h"

#include <functional>
#include <vector>

// A borderless form with two edits, one above the other: Edit (focused first) and Other.
struct EditForm : TForm {
    TEdit* edit;
    TEdit* other;
    EditForm() : TForm(nullptr) {
        SetBorderStyle(bsNone);
        SetBounds(0, 0, 300, 80);
        edit = new TEdit(this);
        edit->SetName("Edit");
        edit->SetParent(this);
        edit->SetBounds(10, 10, 173, 22);
        other = new TEdit(this);
        other->SetName("Other");
        other->SetParent(this);
        other->SetBounds(10, 40, 173, 22);
    }
};

// Runs `steps` (each queues input) one after another on a shown edit form, then closes it.
inline void RunSteps(EditForm& form, TestDriver& driver, std::vector<std::function<void()>> steps) {
    for (auto& step : steps)
        driver.Then([step](TCustomForm&) { step(); });
    driver.Then([](TCustomForm& f) { f.SetModalResult(mrOk); });
    form.ShowModal();
}
