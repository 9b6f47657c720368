/*
 * Builds the message dialog from its design, shows it modally and returns the result of the
 * closing button.
 */
#include "msgbox/ShowMsg.h"

#include "msgbox/TfrmMsg.h"
#include "toolkit/design/CreateForm.h"

int ShowMsg(unsigned char kind, const AnsiString& text, int defaultButton) {
    const auto dialog = CreateForm<TfrmMsg>(kind, text, defaultButton);
    return dialog->ShowModal();
}
