#pragma once
#include "platform/Accessible.h"

#include <string>

// The accessible tree under `object` as text, one object a line, indented by depth:
//   role "name" (description) [states] value="…" chars=n action=…
// Bounds are left out: they depend on the desktop.
std::string AccessibleTreeText(const platform::Accessible& object);
const char* RoleText(platform::AccessibleRole role);
