/*
 * Returns the first property in file order whose name matches by SameName, or nullptr.
 */
#include "toolkit/design/TDesignObject.h"

const TDesignProperty* TDesignObject::FindProperty(std::string_view name) const {
    for (const TDesignProperty& property : Properties) {
        if (SameName(property.Name, name))
            return &property;
    }
    return nullptr;
}
