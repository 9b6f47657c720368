#pragma once
#include "text/AnsiString.h"

// Shows the plug-in's message dialog modally and returns the modal result that closed it (see
// TfrmMsg for kinds 0 to 3 and the default-button codes 0 to 2). `text` is GBK. The dialog is
// freed on every path; an error raised while it is built or shown goes on to the caller.
int ShowMsg(unsigned char kind, const AnsiString& text, int defaultButton);
