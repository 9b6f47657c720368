/*
 * Hides connection-string passwords in a failure text, then shortens it to the GBK byte limit.
 */
#include "plugin/FailureDetail.h"

#include "text/ConnectionPasswords.h"
#include "text/GbkChar.h"

AnsiString FailureDetail(std::string_view text) {
    AnsiString hidden = HideConnectionPasswords(text);
    if (hidden.size() <= kMaxFailureDetail)
        return hidden;
    // The cut never splits a double-byte character.
    hidden.resize(GbkFittingLength(hidden, kMaxFailureDetail));
    return hidden + GBK("…");
}
