#pragma once
#include "HostOptions.h"
#include "plugin/FloatingPointWords.h"

#include <string>

// Loads the floating-point control words that --x87 and --mxcsr name, before the plug-in is
// loaded, as a host built with another toolchain runs with its own.
void ApplyHostFloatingPoint(const HostOptions& options);

// The line the host prints after a call: its words before and after, and whether they changed.
std::string FloatingPointLine(const FloatingPointWords& before, const FloatingPointWords& after);
