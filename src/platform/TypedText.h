#pragma once
#include <string>
#include <string_view>

namespace platform {

// Typed text as every backend hands it out: UTF-8 without the control characters (C0, DEL, C1)
// that keys such as Return, Tab and Backspace also produce; those arrive as key events. Malformed
// UTF-8 is kept as it is for the toolkit's converter to judge.
std::string TypedText(std::string_view utf8);

}
