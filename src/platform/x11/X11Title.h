#pragma once
#include <string>

namespace platform {

// A window title as COMPOUND_TEXT for WM_NAME, made without the process's locale (the host may
// never have set one): ASCII as it is, Chinese as GB 2312 in the right half, and anything else
// as '?'. Window managers and tools that read _NET_WM_NAME get the UTF-8 title itself.
std::string CompoundTextOf(const std::string& utf8);

}
