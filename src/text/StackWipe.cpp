/*
 * Clears the x86-64 vector registers with inline assembly, then zeroes a stack area below the
 * caller through a separate non-inlined frame that allocates it with alloca.
 */
#include "text/StackWipe.h"

#include "text/SecureWipe.h"

namespace {

// A frame of its own below the caller's, so that the area is where the caller's callees ran.
[[gnu::noinline]] void WipeStackArea(std::size_t bytes) {
    // alloca puts the area at the current stack top, over the bytes that earlier callees left
    // below the caller.
    auto* area = static_cast<unsigned char*>(__builtin_alloca(bytes));
    WipeUnits(area, bytes);
    // The empty asm takes the area as input and clobbers memory, so the zero stores count as used
    // and are kept.
    asm volatile("" : : "r"(area) : "memory");
}

}

void WipeRegistersAndStack(std::size_t bytes) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx")) {
        // vzeroall clears all sixteen registers whole, upper halves included; without AVX, pxor
        // zeroes each xmm register.
        asm volatile("vzeroall" ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                     "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
    } else {
        asm volatile(
            "pxor %%xmm0, %%xmm0\n\tpxor %%xmm1, %%xmm1\n\tpxor %%xmm2, %%xmm2\n\tpxor %%xmm3, %%xmm3\n\t"
            "pxor %%xmm4, %%xmm4\n\tpxor %%xmm5, %%xmm5\n\tpxor %%xmm6, %%xmm6\n\tpxor %%xmm7, %%xmm7\n\t"
            "pxor %%xmm8, %%xmm8\n\tpxor %%xmm9, %%xmm9\n\tpxor %%xmm10, %%xmm10\n\tpxor %%xmm11, %%xmm11\n\t"
            "pxor %%xmm12, %%xmm12\n\tpxor %%xmm13, %%xmm13\n\tpxor %%xmm14, %%xmm14\n\tpxor %%xmm15, %%xmm15"
            ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
            "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
    }
#endif
    WipeStackArea(bytes);
}
