#pragma once
#include <cstddef>
#include <optional>

// Fresh pages for secrets, asked of the system directly: locked in memory (mlock, VirtualLock)
// so that they are never written to swap, and on Linux left out of core dumps (MADV_DONTDUMP)
// and out of a forked child.
struct TSecretPages {
    void* Address = nullptr;
    std::size_t Size = 0;
    bool Locked = false;   // the system refused the lock (RLIMIT_MEMLOCK, say): the pages can be swapped
};

// Nothing when no pages can be mapped at all.
std::optional<TSecretPages> MapSecretPages(std::size_t size);
// Unlocks and returns the pages; their content must have been overwritten before.
void UnmapSecretPages(const TSecretPages& pages);
