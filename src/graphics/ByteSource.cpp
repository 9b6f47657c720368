/*
 * Skip reads through a 4096-byte scratch buffer and stops at the first short read, so at the end
 * it returns fewer bytes than asked.
 */
#include "graphics/ByteSource.h"

#include <algorithm>
#include <cstring>

std::uint64_t TByteSource::Skip(std::uint64_t size) {
    unsigned char scratch[4096];
    std::uint64_t skipped = 0;
    while (skipped < size) {
        const std::size_t wanted = std::size_t(std::min<std::uint64_t>(size - skipped, sizeof scratch));
        const std::size_t got = Read(scratch, wanted);
        skipped += got;
        if (got < wanted)
            break;
    }
    return skipped;
}

// Once the end is reached count is 0, so m_offset never passes m_size.
std::size_t TMemorySource::Read(unsigned char* buffer, std::size_t size) {
    const std::size_t count = std::min(size, m_size - m_offset);
    if (count > 0)
        std::memcpy(buffer, m_data + m_offset, count);
    m_offset += count;
    return count;
}
