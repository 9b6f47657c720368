#include "text/SecretMemory.h"

#include "text/SecretPages.h"
#include "text/SecureWipe.h"

#include <bitset>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <optional>

namespace {

// 64 KiB: a few hundred texts of the lengths passwords have, and within the lock limit that
// unprivileged processes get by default (RLIMIT_MEMLOCK is 64 KiB on older systems).
constexpr std::size_t kPoolBytes = 64 * 1024;
constexpr std::size_t kUnit = 16;
constexpr std::size_t kUnits = kPoolBytes / kUnit;

class TSecretPool {
public:
    TSecretPool() : m_pages(MapSecretPages(kPoolBytes)) {}
    ~TSecretPool() {
        // A secret that outlives the pool (a static destroyed later) keeps its pages.
        if (m_pages && m_used.none())
            UnmapSecretPages(*m_pages);
    }

    // Null when the pool cannot hold `bytes` more.
    void* Allocate(std::size_t bytes) {
        if (!m_pages)
            return nullptr;
        const std::size_t units = UnitsOf(bytes);
        std::lock_guard lock(m_mutex);
        std::size_t run = 0;
        for (std::size_t i = 0; i < kUnits; ++i) {
            run = m_used[i] ? 0 : run + 1;
            if (run == units) {
                const std::size_t first = i + 1 - units;
                for (std::size_t u = first; u <= i; ++u)
                    m_used[u] = true;
                return Base() + first * kUnit;
            }
        }
        return nullptr;
    }

    bool Holds(const void* memory) const {
        const std::less<const void*> before;
        return m_pages && !before(memory, Base()) && before(memory, Base() + kPoolBytes);
    }

    void Free(void* memory, std::size_t bytes) {
        const std::size_t units = UnitsOf(bytes);
        WipeUnits(static_cast<unsigned char*>(memory), units * kUnit);
        const std::size_t first = std::size_t(static_cast<unsigned char*>(memory) - Base()) / kUnit;
        std::lock_guard lock(m_mutex);
        for (std::size_t u = first; u < first + units; ++u)
            m_used[u] = false;
    }

    TSecretMemoryState State() {
        std::lock_guard lock(m_mutex);
        if (!m_pages)
            return {};
        return {Base(), kPoolBytes, m_used.count() * kUnit, m_pages->Locked};
    }

private:
    static std::size_t UnitsOf(std::size_t bytes) { return bytes ? (bytes + kUnit - 1) / kUnit : 1; }
    unsigned char* Base() const { return static_cast<unsigned char*>(m_pages->Address); }

    std::optional<TSecretPages> m_pages;
    std::mutex m_mutex;
    std::bitset<kUnits> m_used;
};

TSecretPool& Pool() {
    static TSecretPool pool;
    return pool;
}

}

void* AllocateSecretMemory(std::size_t bytes) {
    if (bytes <= kPoolBytes / 4) {
        if (void* memory = Pool().Allocate(bytes))
            return memory;   // pages from the system are zero, and every unit is wiped when freed
    }
    void* memory = ::operator new[](bytes ? bytes : 1, std::align_val_t(kUnit));
    std::memset(memory, 0, bytes);
    return memory;
}

void FreeSecretMemory(void* memory, std::size_t bytes) {
    if (!memory)
        return;
    if (Pool().Holds(memory)) {
        Pool().Free(memory, bytes);
        return;
    }
    WipeUnits(static_cast<unsigned char*>(memory), bytes);
    ::operator delete[](memory, std::align_val_t(kUnit));
}

TSecretMemoryState SecretMemoryState() {
    return Pool().State();
}
