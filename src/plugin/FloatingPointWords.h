#pragma once
// The two floating-point control words of an x86 processor: the x87 unit's and SSE's (MXCSR).
// Hosts set them as they like; the plug-in's exports and the test hosts read and write them here.
#include <cstdint>

struct FloatingPointWords {
    std::uint16_t x87 = 0;
    std::uint32_t mxcsr = 0;
    bool operator==(const FloatingPointWords&) const = default;
};

// Every exception masked, rounding to nearest, no flush to zero: what compilers and libraries
// assume. The x87 word keeps the precision field it is given (bits 8 and 9).
inline constexpr std::uint16_t kX87AllMasked = 0x003F;
inline constexpr std::uint16_t kX87Rounding = 0x0C00;
inline constexpr std::uint32_t kMxcsrDefault = 0x1F80;

inline FloatingPointWords ReadFloatingPointWords() {
    FloatingPointWords words;
    __asm__ __volatile__("fnstcw %0" : "=m"(words.x87));
    __asm__ __volatile__("stmxcsr %0" : "=m"(words.mxcsr));
    return words;
}

// Loads both words. Pending x87 exception flags are cleared first, so that unmasking one that
// is raised already does not fault at the next floating-point instruction.
inline void WriteFloatingPointWords(const FloatingPointWords& words) {
    __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(words.x87) : "memory");
    __asm__ __volatile__("ldmxcsr %0" : : "m"(words.mxcsr) : "memory");
}
