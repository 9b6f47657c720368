#pragma once
#include <cstddef>

// The memory of secret texts: a small pool of locked, non-dumpable pages (SecretPages.h), handed
// out in 16-byte units and overwritten when given back. When the pool is full, or the system
// gives no pages, a secret lives on the ordinary heap instead, overwritten all the same before it
// is freed; such memory can be swapped and can appear in a core dump. Thread-safe.

// `bytes` of zeroed memory aligned for any unit type; throws std::bad_alloc as new does.
void* AllocateSecretMemory(std::size_t bytes);
// Overwrites and gives back what AllocateSecretMemory(bytes) returned; null does nothing.
void FreeSecretMemory(void* memory, std::size_t bytes);

// What the pool is, for tests and diagnostics.
struct TSecretMemoryState {
    const void* PoolAddress = nullptr;   // null when there is no pool
    std::size_t PoolBytes = 0;
    std::size_t BytesInUse = 0;          // in the pool, rounded up to whole units
    bool Locked = false;
};
TSecretMemoryState SecretMemoryState();
