#include "toolkit/KeyPresses.h"

#include "text/GbkChar.h"
#include "toolkit/TComponent.h"

std::optional<AnsiString> PassKeyPresses(std::string_view gbk, const TComponent& guard,
                                         const std::function<void(char&)>& press) {
    TComponentTracker alive(&guard);
    AnsiString kept;
    for (std::string_view c : GbkChars(gbk)) {
        if (c.size() == 2) {
            kept += c;
            continue;
        }
        char key = c[0];
        press(key);
        if (!alive.Alive())
            return std::nullopt;
        if (key != 0)
            kept += key;
    }
    return kept;
}
