#pragma once
#include <optional>
#include <string_view>

namespace platform {

// The scale for a screen of `dpi` dots per inch: dpi / 96 to the nearest quarter, from 1 to 4.
// A screen that claims less than 96, or nothing sensible, gets 1.
double ScaleForDpi(double dpi);
// A decimal number, blanks around it allowed ("192", " 1.5"); nothing for any other text.
std::optional<double> ParseNumber(std::string_view text);
// A scale written as a number ("2", "1.5"): to the nearest quarter, from 1 to 4; nothing when the
// text is not a number of 1 or more.
std::optional<double> ParseScale(std::string_view text);
// PE_SCALE from the environment, parsed as above: a fixed scale for every window, for tests and
// for users whose desktop does not publish its resolution.
std::optional<double> ScaleFromEnvironment();

}
