/*
 * Turns a screen's dots per inch, or a number written as text, into a scale clamped to 1..4 and
 * rounded to a quarter.
 */
#include "platform/ScreenScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

constexpr double kBaseDpi = 96.0;
constexpr double kMaxScale = 4.0;

// Clamps, then rounds: 1.3 gives 5.2, which rounds to 5, giving 1.25; 5.0 clamps to 4.
double Quartered(double scale) { return std::round(std::clamp(scale, 1.0, kMaxScale) * 4.0) / 4.0; }

}

double ScaleForDpi(double dpi) {
    if (!std::isfinite(dpi) || dpi < kBaseDpi)
        return 1.0;
    // For example, 144 dpi gives 1.5, and 500 dpi gives 5.2, clamped to 4.
    return Quartered(dpi / kBaseDpi);
}

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars must use every byte, and it accepts "inf" and "nan", so those are refused by the
    // finiteness check.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseScale(std::string_view text) {
    const std::optional<double> value = ParseNumber(text);
    // A value of 0.9 is refused rather than raised to 1; 1.1 passes and rounds to 1.0.
    if (!value || *value < 1.0)
        return std::nullopt;
    return Quartered(*value);
}

std::optional<double> ScaleFromEnvironment() {
    const char* value = std::getenv("PE_SCALE");
    if (!value)
        return std::nullopt;
    // An unset variable and an unparsable one both give nothing.
    return ParseScale(value);
}

}
