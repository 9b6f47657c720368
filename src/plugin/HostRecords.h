#pragma once
#include "plugin/passwordedit.h"
#include "text/AnsiString.h"

// Reads a length-prefixed text of a host record; a length byte larger than the field allows is
// clamped to the field, so nothing beyond the record is read.
template <std::size_t N>
AnsiString ReadLengthPrefixed(const unsigned char (&field)[N]) {
    std::size_t length = field[0] < N ? field[0] : N - 1;
    return AnsiString(reinterpret_cast<const char*>(field + 1), length);
}

// Writes a length-prefixed text into the first bytes of a field; the rest stays as it was.
template <std::size_t N>
void WriteLengthPrefixed(unsigned char (&field)[N], std::string_view text) {
    static_assert(N > 1);
    std::size_t length = text.size() < N ? text.size() : N - 1;
    field[0] = static_cast<unsigned char>(length);
    for (std::size_t i = 0; i < length; ++i) field[i + 1] = static_cast<unsigned char>(text[i]);
}
