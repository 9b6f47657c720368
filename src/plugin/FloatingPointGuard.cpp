#include "plugin/FloatingPointGuard.h"

#include "plugin/FloatingPointWords.h"

FloatingPointGuard::FloatingPointGuard() noexcept {
    __asm__ __volatile__("fnstenv %0" : "=m"(m_x87Environment));
    const FloatingPointWords caller = ReadFloatingPointWords();
    m_mxcsr = caller.mxcsr;
    // fnstenv stored the caller's control word before it masked the x87 exceptions itself.
    const auto callerX87 = static_cast<std::uint16_t>(m_x87Environment[0]);
    WriteFloatingPointWords({static_cast<std::uint16_t>((callerX87 | kX87AllMasked) & ~kX87Rounding), kMxcsrDefault});
}

FloatingPointGuard::~FloatingPointGuard() {
    // Our flags go; the caller's control word, flags and empty register stack come back.
    __asm__ __volatile__("fnclex\n\tfldenv %0" : : "m"(m_x87Environment) : "memory");
    __asm__ __volatile__("ldmxcsr %0" : : "m"(m_mxcsr) : "memory");
}
