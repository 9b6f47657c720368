/*
 * Overrides the current floating-point control words with any given on the command line, and
 * formats a before/after report line.
 */
#include "HostFloatingPoint.h"

#include <cstdio>

void ApplyHostFloatingPoint(const HostOptions& options) {
    FloatingPointWords words = ReadFloatingPointWords();
    // Words not given keep the values just read. The x87 word is cut to its low 16 bits.
    if (options.x87) words.x87 = static_cast<std::uint16_t>(*options.x87);
    if (options.mxcsr) words.mxcsr = *options.mxcsr;
    WriteFloatingPointWords(words);
}

std::string FloatingPointLine(const FloatingPointWords& before, const FloatingPointWords& after) {
    char line[128];
    // %04x pads to at least four hex digits, so an mxcsr of 0x80 prints as 0x0080.
    std::snprintf(line, sizeof line, "fpu: before x87=0x%04x mxcsr=0x%04x, after x87=0x%04x mxcsr=0x%04x: %s",
                  unsigned(before.x87), unsigned(before.mxcsr), unsigned(after.x87), unsigned(after.mxcsr),
                  before == after ? "unchanged" : "CHANGED");
    return line;
}
