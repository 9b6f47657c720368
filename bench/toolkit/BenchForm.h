#pragma once
#include "toolkit/TCustomForm.h"

// A 415 x 350 form with 15 controls of the kinds the password dialog shows: panels, labels,
// edits, a drop-down list, pictures and buttons.
class TBenchForm : public TForm {
public:
    TBenchForm();
};
