// Secret texts live in the pool of locked pages, which is wiped as it is given back; a pool that
// is full leaves further secrets to the heap.
#include "text/SecretMemory.h"
#include "text/SecretText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool InPool(const void* memory) {
    const TSecretMemoryState state = SecretMemoryState();
    const std::less<const void*> before;
    const auto* base = static_cast<const unsigned char*>(state.PoolAddress);
    return state.PoolAddress && !before(memory, base) && before(memory, base + state.PoolBytes);
}

TEST(SecretMemory, SecretTextsLiveInThePool) {
    SecretText password("Zq7-secret");
    SecretUtf16 wide(u"Zq7-secret");
    EXPECT_TRUE(InPool(password.Data()));
    EXPECT_TRUE(InPool(wide.Data()));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.Data()) % alignof(char16_t), 0u);
}

TEST(SecretMemory, WhatIsGivenBackIsOverwrittenAndCanBeHandedOutAgain) {
    auto* memory = static_cast<unsigned char*>(AllocateSecretMemory(40));
    ASSERT_TRUE(InPool(memory));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(memory[i], 0) << "handed out zeroed";
    for (int i = 0; i < 40; ++i)
        memory[i] = 0xA5;
    FreeSecretMemory(memory, 40);
    // The pages stay mapped: the freed units can still be read, and hold nothing.
    const volatile unsigned char* freed = memory;
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(freed[i], 0) << "at " << i;
    void* again = AllocateSecretMemory(40);
    EXPECT_EQ(again, memory) << "the first free units are used first";
    FreeSecretMemory(again, 40);
}

TEST(SecretMemory, AFullPoolLeavesFurtherSecretsToTheHeap) {
    const std::size_t inUse = SecretMemoryState().BytesInUse;
    std::vector<void*> held;
    while (held.size() < 10000) {
        void* memory = AllocateSecretMemory(1024);
        held.push_back(memory);
        if (!InPool(memory))
            break;
    }
    ASSERT_FALSE(InPool(held.back())) << "the pool never filled";
    SecretText overflow("still works");
    EXPECT_EQ(overflow.View(), "still works");
    for (void* memory : held)
        FreeSecretMemory(memory, 1024);
    EXPECT_EQ(SecretMemoryState().BytesInUse, inUse);
    EXPECT_TRUE(InPool(SecretText("back in the pool").Data()));
}

#if defined(__linux__)
// The kernel's own account of the pool's mapping: "dd" (left out of core dumps) and, when the
// lock was granted, "lo" (locked).
std::string VmFlagsOf(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= wanted && wanted < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return "";
}

TEST(SecretMemory, ThePoolIsLeftOutOfCoreDumpsAndLockedWhenAllowed) {
    SecretText password("Zq7-secret");
    const std::string flags = VmFlagsOf(password.Data()) + " ";
    EXPECT_NE(flags.find(" dd "), std::string::npos) << flags;
    // AddressSanitizer replaces mlock with a call that locks nothing and reports success.
#ifndef __SANITIZE_ADDRESS__
    if (SecretMemoryState().Locked) {
        EXPECT_NE(flags.find(" lo "), std::string::npos) << flags;
    }
#endif
    std::cout << "pool " << (SecretMemoryState().Locked ? "locked" : "not locked") << ": " << flags << std::endl;
}
#endif

}
