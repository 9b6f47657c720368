#pragma once
// What a message dialog shows, for tests that meet one while driving another form.
#include "controls/TLabel.h"
#include "msgbox/TfrmMsg.h"
#include "text/AnsiString.h"

#include <string>

// The message of `form` in UTF-8, without the framing line breaks; a note naming the class when
// the form is no message dialog.
inline std::string ShownMessage(TCustomForm& form) {
    auto* message = dynamic_cast<TfrmMsg*>(&form);
    if (!message)
        return "(not a message: " + std::string(form.ClassName()) + ")";
    return GbkToUtf8(Trim(message->RzLabel1->Caption()));
}
