#pragma once
#include <cstddef>

// Clears the vector registers, then overwrites `bytes` of the stack below the caller. Typed
// secrets pass through vector registers (copies, comparisons), and whatever saves those registers
// onto the stack later - the dynamic linker binding a function on its first call, a signal -
// leaves their bytes in a stack frame that nothing overwrites. Called when the work on a secret
// is over.
void WipeRegistersAndStack(std::size_t bytes = 64 * 1024);
