/*
 * Searches every readable and writable mapping listed in /proc/self/maps for masked needles,
 * reading the memory through /proc/self/mem into an anonymous scratch mapping.
 * FindInWritableMemory builds a TScanner, which opens the file and maps the buffer once. Scan then
 * cuts the scratch mapping out of any region that holds it and hands each remaining range to
 * ScanRange. ScanRange reads the range chunk by chunk, and FindIn appends one report line per
 * match to m_found.
 */
#include "password/MemoryScan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

struct TRegion {
    std::uintptr_t Begin;
    std::uintptr_t End;
    std::string Name;
};

// Keeps only lines whose permissions start with "rw". The range field, such as "1000-9000", is
// split at the dash and read as hexadecimal. Name is the rest of the line, and it is empty for
// anonymous mappings.
std::vector<TRegion> WritableRegions() {
    std::vector<TRegion> regions;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, name;
        fields >> range >> permissions >> offset >> device >> inode;
        std::getline(fields >> std::ws, name);
        if (permissions.size() < 2 || permissions[0] != 'r' || permissions[1] != 'w')
            continue;
        const std::size_t dash = range.find('-');
        regions.push_back({std::stoull(range.substr(0, dash), nullptr, 16),
                           std::stoull(range.substr(dash + 1), nullptr, 16), name});
    }
    return regions;
}

// The caller must have at least needle.Masked.size() readable bytes at bytes. Each memory byte is
// masked before the comparison, so the needle is never unmasked.
bool MatchesAt(const char* bytes, const TNeedle& needle) {
    for (std::size_t i = 0; i < needle.Masked.size(); ++i)
        if (char(bytes[i] ^ kNeedleMask) != needle.Masked[i])
            return false;
    return true;
}

std::string Place(const TNeedle& needle, std::uintptr_t address, const TRegion& region) {
    std::ostringstream text;
    text << needle.Name << " at 0x" << std::hex << address << " in "
         << (region.Name.empty() ? "anonymous memory" : region.Name);
    return text.str();
}

// Reads the process's memory through /proc/self/mem in chunks into a mapping of its own, which
// is left out of the scan; chunks overlap by the longest needle.
class TScanner {
public:
    // The buffer is one chunk plus the longest needle, so a match that starts near the end of a
    // chunk is still read whole.
    explicit TScanner(const std::vector<TNeedle>& needles) : m_needles(needles) {
        for (const TNeedle& needle : needles)
            m_overlap = std::max(m_overlap, needle.Masked.size());
        m_size = kChunk + m_overlap;
        m_buffer = static_cast<char*>(
            mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        m_memory = open("/proc/self/mem", O_RDONLY);
    }
    ~TScanner() {
        if (m_memory >= 0)
            close(m_memory);
        if (m_buffer != MAP_FAILED)
            munmap(m_buffer, m_size);
    }
    TScanner(const TScanner&) = delete;
    TScanner& operator=(const TScanner&) = delete;

    std::vector<std::string> Scan() {
        if (m_buffer == MAP_FAILED || m_memory < 0)
            return {"the scan could not start: " + std::string(std::strerror(errno))};
        const auto scratchBegin = reinterpret_cast<std::uintptr_t>(m_buffer);
        const std::uintptr_t scratchEnd = scratchBegin + m_size;
        for (const TRegion& region : WritableRegions()) {
            // The region does not touch the scratch mapping, so it is scanned whole.
            if (region.End <= scratchBegin || region.Begin >= scratchEnd) {
                ScanRange(region, region.Begin, region.End);
                continue;
            }
            // For region 0x1000-0x9000 and scratch 0x3000-0x5000, this scans 0x1000-0x3000 and
            // then 0x5000-0x9000. When the scratch mapping reaches past either end of the region,
            // that side's range is empty.
            ScanRange(region, region.Begin, std::max(region.Begin, scratchBegin));
            ScanRange(region, std::min(region.End, scratchEnd), region.End);
        }
        return m_found;
    }

private:
    static constexpr std::size_t kChunk = 1 << 20;

    void ScanRange(const TRegion& region, std::uintptr_t begin, std::uintptr_t end) {
        // Each read takes up to kChunk plus m_overlap bytes but advances only kChunk, so
        // consecutive reads overlap by the longest needle. A read that fails or returns nothing
        // skips that chunk.
        for (std::uintptr_t at = begin; at < end; at += kChunk) {
            const std::size_t length = std::min<std::uintptr_t>(m_size, end - at);
            const ssize_t read = pread(m_memory, m_buffer, length, off_t(at));
            if (read <= 0)
                continue;
            for (const TNeedle& needle : m_needles)
                FindIn(needle, std::size_t(read), region, at);
        }
    }

    void FindIn(const TNeedle& needle, std::size_t length, const TRegion& region, std::uintptr_t at) {
        if (needle.Masked.empty() || length < needle.Masked.size())
            return;
        const char first = char(needle.Masked[0] ^ kNeedleMask);
        // Matches starting in the overlap are found by the next chunk.
        const std::size_t last = std::min(length - needle.Masked.size(), kChunk - 1);
        for (std::size_t i = 0; i <= last;) {
            // memchr jumps to the next byte equal to the unmasked first byte, and only there is
            // the whole needle compared.
            const void* hit = std::memchr(m_buffer + i, first, last + 1 - i);
            if (!hit)
                break;
            i = std::size_t(static_cast<const char*>(hit) - m_buffer);
            if (MatchesAt(m_buffer + i, needle))
                m_found.push_back(Place(needle, at + i, region));
            ++i;
        }
    }

    // This is a reference, so the caller's vector must outlive the scanner.
    const std::vector<TNeedle>& m_needles;
    std::size_t m_overlap = 0;
    std::size_t m_size = 0;
    char* m_buffer = nullptr;
    int m_memory = -1;
    std::vector<std::string> m_found;
};

}

// Lines come in region order, then by chunk, then by needle, then by address.
std::vector<std::string> FindInWritableMemory(const std::vector<TNeedle>& needles) {
    return TScanner(needles).Scan();
}
