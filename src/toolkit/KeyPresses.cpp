/*
 * Splits GBK text into characters, keeps double-byte ones unchanged and runs each single byte
 * through the handler, keeping it unless zeroed; it stops with nothing once a handler destroys the
 * guard.
 */
#include "toolkit/KeyPresses.h"

#include "text/GbkChar.h"
#include "toolkit/TComponent.h"

std::optional<SecretText> PassKeyPresses(std::string_view gbk, const TComponent& guard,
                                         const std::function<void(char&)>& press) {
    TComponentTracker alive(&guard);
    SecretText kept;
    kept.Reserve(gbk.size());
    for (std::string_view c : GbkChars(gbk)) {
        if (c.size() == 2) {
            kept.Append(c);
            continue;
        }
        char key = c[0];
        press(key);
        if (!alive.Alive())
            return std::nullopt;
        if (key != 0)
            kept.Append(key);
    }
    return kept;
}
