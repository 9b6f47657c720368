#pragma once
#include "text/SecretText.h"

#include <functional>
#include <optional>

class TComponent;

// Typed text goes through key-press handlers one character at a time, as the classic toolkit's
// per-character key messages do: each single-byte character is passed to `press`, which may change
// it or set it to 0 to drop it; double-byte characters pass untouched. Returns the text that
// remains, or nothing when a handler destroyed `guard`, which the caller must then leave alone.
std::optional<SecretText> PassKeyPresses(std::string_view gbk, const TComponent& guard,
                                         const std::function<void(char&)>& press);
