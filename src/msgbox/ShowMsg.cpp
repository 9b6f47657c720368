#include "msgbox/ShowMsg.h"

#include "msgbox/TfrmMsg.h"

#include <memory>

int ShowMsg(unsigned char kind, const AnsiString& text, int defaultButton) {
    const auto dialog = std::make_unique<TfrmMsg>(kind, text, defaultButton);
    return dialog->ShowModal();
}
