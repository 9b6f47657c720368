#pragma once
#include "toolkit/design/TDesignValue.h"

#include <string>
#include <vector>

// One `Name = value` line of a design; dotted names (Font.Name) are kept whole.
struct TDesignProperty {
    std::string Name;
    TDesignValue Value;
    int Line = 0;
};

// One `object Name: TClass ... end` block of a design, or an `inherited` one, which changes a
// component that the ancestor design created.
struct TDesignObject {
    bool Inherited = false;
    std::string Name;
    std::string ClassName;
    int Line = 0;
    std::vector<TDesignProperty> Properties;   // in file order
    std::vector<TDesignObject> Children;

    const TDesignProperty* FindProperty(std::string_view name) const;
};
