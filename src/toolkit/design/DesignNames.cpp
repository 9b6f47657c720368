/*
 * Folds ASCII A to Z to lower case byte by byte, leaving all other bytes such as GBK or UTF-8 ones
 * untouched, for comparing and keying names.
 */
#include "toolkit/design/DesignNames.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        c = Lower(c);
    return key;
}
