/*
 * Commits fresh pages with VirtualAlloc, which arrive zeroed, and locks them with VirtualLock,
 * recording whether that worked.
 */
#include "text/SecretPages.h"

#include <windows.h>

std::optional<TSecretPages> MapSecretPages(std::size_t size) {
    void* address = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!address)
        return std::nullopt;
    return TSecretPages{address, size, VirtualLock(address, size) != 0};
}

void UnmapSecretPages(const TSecretPages& pages) {
    if (pages.Locked)
        VirtualUnlock(pages.Address, pages.Size);
    // MEM_RELEASE requires size 0 and frees the whole region.
    VirtualFree(pages.Address, 0, MEM_RELEASE);
}
