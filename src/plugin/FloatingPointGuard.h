#pragma once
#include <cstdint>

// Runs the plug-in's code with every floating-point exception masked, whatever the host set, and
// gives the host back its own x87 environment (control word and exception flags) and MXCSR when
// it goes out of scope. Hosts built with classic Windows toolchains unmask invalid operation,
// division by zero and overflow (x87 control word 0x1332); the libraries we call compute NaNs
// and infinities on purpose and would fault there.
class FloatingPointGuard {
public:
    FloatingPointGuard() noexcept;
    ~FloatingPointGuard();
    FloatingPointGuard(const FloatingPointGuard&) = delete;
    FloatingPointGuard& operator=(const FloatingPointGuard&) = delete;

private:
    // The x87 environment as fnstenv stores it: 28 bytes in 32- and 64-bit mode.
    std::uint32_t m_x87Environment[7] = {};
    std::uint32_t m_mxcsr = 0;
};
