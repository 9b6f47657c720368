#include "db/sqlite/WipingAllocator.h"

#include "text/SecureWipe.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Each block starts with its size, padded to keep the caller's memory 8-byte aligned.
constexpr int kHeader = 8;

int SizeOf(void* memory) {
    int size = 0;
    std::memcpy(&size, static_cast<char*>(memory) - kHeader, sizeof size);
    return size;
}

void* Allocate(int size) {
    auto* block = static_cast<char*>(std::malloc(std::size_t(size) + kHeader));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    return block + kHeader;
}

void Free(void* memory) {
    if (!memory)
        return;
    WipeUnits(static_cast<char*>(memory), std::size_t(SizeOf(memory)));
    std::free(static_cast<char*>(memory) - kHeader);
}

// Never in place: the old block is overwritten after its bytes are moved.
void* Reallocate(void* memory, int size) {
    void* larger = Allocate(size);
    if (larger && memory) {
        std::memcpy(larger, memory, std::size_t(std::min(SizeOf(memory), size)));
        Free(memory);
    }
    return larger;
}

int Size(void* memory) { return memory ? SizeOf(memory) : 0; }
int Roundup(int size) { return (size + 7) & ~7; }
int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}

void InstallWipingAllocator() {
    static const sqlite3_mem_methods methods = {Allocate, Free, Reallocate, Size, Roundup, Init, Shutdown, nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
}
