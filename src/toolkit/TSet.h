/*
 * Stores each enum value as one bit of a 32-bit mask, so membership, union, difference and
 * intersection are single bitwise operations.
 */
#pragma once
#include <cstdint>
#include <initializer_list>

// A small set of enum values, as the classic toolkit's Pascal sets: `TAnchors{akLeft, akTop}`,
// `anchors.Contains(akRight)`, `anchors << akBottom`. The enum's values must lie below 32.
template <typename E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values)
            m_bits |= Bit(v);
    }

    constexpr bool Contains(E value) const { return (m_bits & Bit(value)) != 0; }
    constexpr bool Empty() const { return m_bits == 0; }
    // << adds and >> removes in place and return the set, so calls chain: s << a << b.
    constexpr TSet& operator<<(E value) { m_bits |= Bit(value); return *this; }
    constexpr TSet& operator>>(E value) { m_bits &= ~Bit(value); return *this; }
    constexpr TSet operator+(TSet other) const { return FromBits(m_bits | other.m_bits); }
    constexpr TSet operator-(TSet other) const { return FromBits(m_bits & ~other.m_bits); }
    constexpr TSet operator*(TSet other) const { return FromBits(m_bits & other.m_bits); }
    constexpr bool operator==(const TSet&) const = default;

    constexpr std::uint32_t Bits() const { return m_bits; }
    // Rebuilds a set from a mask such as one Bits gave out.
    static constexpr TSet FromBits(std::uint32_t bits) { TSet s; s.m_bits = bits; return s; }

private:
    // A value of 3 gives bit 0b1000 (8); a value of 32 or more would shift past the mask's width,
    // hence the rule that values lie below 32.
    static constexpr std::uint32_t Bit(E value) { return std::uint32_t(1) << unsigned(value); }
    std::uint32_t m_bits = 0;
};
