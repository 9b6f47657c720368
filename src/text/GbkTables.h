#pragma once
#include <cstddef>
#include <cstdint>

// The double-byte half of code page 936 as constant data, generated at build time by
// tools/gbk-tables: every lead byte 0x81-0xFE with every trail byte 0x40-0xFE except 0x7F.
namespace gbk {

constexpr int kTrailCount = 0xFE - 0x40 + 1;
constexpr std::size_t kPairCount = std::size_t(0xFE - 0x81 + 1) * kTrailCount;

constexpr std::size_t PairIndex(unsigned char lead, unsigned char trail) {
    return std::size_t(lead - 0x81) * kTrailCount + (trail - 0x40);
}

// The character of each lead/trail pair (by PairIndex), 0 where code page 936 has none.
extern const char16_t kToUnicode[kPairCount];
// The bytes (lead << 8 | trail) of each basic-plane character, 0 where there are none. A
// character with several sequences encodes to the lowest.
extern const std::uint16_t kFromUnicode[0x10000];

}
