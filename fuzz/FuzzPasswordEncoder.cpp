#include "password/StoredPasswordDecoder.h"
#include "password/tParseStr.h"
#include "FuzzCheck.h"

#include <string_view>

namespace {

// The encoder with the start value taken from the input, so that every run repeats.
class TFixedStartEncoder : public tParseStr {
public:
    explicit TFixedStartEncoder(int start) : m_start(start) {}

protected:
    int DrawStartValue() const override { return m_start; }

private:
    int m_start;
};

// The decoder lists every reading of a stored form, and each byte 239 can double them, so the
// passwords stay short enough for that list to stay small; longer ones would only measure it.
constexpr std::size_t kMaxPassword = 12;

}

// The first byte is the start value, the rest the password. A blank password gives the blank
// marker; any other gives upper-case hexadecimal that starts with the start value and that the
// independent decoder reads back to a set of passwords holding the input.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0 || size > kMaxPassword + 1)
        return 0;
    const int start = data[0];
    const AnsiString password(reinterpret_cast<const char*>(data + 1), size - 1);
    const AnsiString stored = TFixedStartEncoder(start).EncodePassword(password);

    if (Trim(password).empty()) {
        FUZZ_CHECK(stored == tParseStr::BlankMarker);
        return 0;
    }
    for (char c : stored)
        FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    FUZZ_CHECK(stored_password::StartValue(stored) == start);
    const auto passwords = stored_password::Passwords(stored);
    FUZZ_CHECK(passwords && passwords->count(password) == 1);
    return 0;
}
