#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Bytes that a decoder reads in order, a piece at a time: a file is never held whole.
class TByteSource {
public:
    virtual ~TByteSource() = default;
    // Fills `buffer` with the next `size` bytes, or with fewer when the source ends first; returns
    // how many. Throws when the bytes cannot be read.
    virtual std::size_t Read(unsigned char* buffer, std::size_t size) = 0;
    // Passes over the next `size` bytes; returns how many there were.
    std::uint64_t Skip(std::uint64_t size);
};

// Bytes already in memory (the pictures embedded in the library).
class TMemorySource final : public TByteSource {
public:
    TMemorySource(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    std::size_t Read(unsigned char* buffer, std::size_t size) override;

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};
