#pragma once
// Looks for texts in the writable memory of the running process: heap, stacks, the data of every
// library. The texts are held masked (each byte XOR kNeedleMask) and compared masked, so the
// scan never puts the bytes it looks for into memory itself.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

inline constexpr char kNeedleMask = 0x5A;

// A literal masked at compile time: the program holds only the masked bytes.
template <std::size_t N>
consteval std::array<char, N - 1> Masked(const char (&text)[N]) {
    std::array<char, N - 1> masked{};
    for (std::size_t i = 0; i + 1 < N; ++i)
        masked[i] = char(text[i] ^ kNeedleMask);
    return masked;
}

struct TNeedle {
    std::string Name;     // what the bytes are, for the report
    std::string Masked;   // the bytes to find, each XOR kNeedleMask
};

// One line per place where a needle sits: its name, the address and the mapping.
std::vector<std::string> FindInWritableMemory(const std::vector<TNeedle>& needles);
