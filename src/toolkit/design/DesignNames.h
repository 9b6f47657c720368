#pragma once
#include <string>
#include <string_view>

// Names in designs (classes, components, properties, identifiers, handlers, file names) compare
// without regard to ASCII case, as the classic form files do.
bool SameName(std::string_view a, std::string_view b);

// The lookup key of a name: its ASCII letters lower-cased.
std::string NameKey(std::string_view name);
