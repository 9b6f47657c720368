/*
 * Maps anonymous private pages with mmap, which arrive zeroed, then asks for dump and fork
 * exclusion where those options exist, ignoring their results.
 */
#include "text/SecretPages.h"

#include <sys/mman.h>

std::optional<TSecretPages> MapSecretPages(std::size_t size) {
    void* address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return std::nullopt;
#if defined(MADV_DONTDUMP)
    ::madvise(address, size, MADV_DONTDUMP);
#endif
#if defined(MADV_DONTFORK)
    ::madvise(address, size, MADV_DONTFORK);
#endif
    // A refused mlock still returns the pages, with Locked false.
    return TSecretPages{address, size, ::mlock(address, size) == 0};
}

void UnmapSecretPages(const TSecretPages& pages) {
    if (pages.Locked)
        ::munlock(pages.Address, pages.Size);
    ::munmap(pages.Address, pages.Size);
}
