#include "db/EDatabaseError.h"
#include "db/TConnectionString.h"
#include "FuzzCheck.h"

#include <string_view>

// Any text either parses or throws EDatabaseError; a parsed string answers every lookup, and the
// keys it was asked for with different letter case give the same value.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const TConnectionString parsed(text);
        for (std::string_view key : {"Provider", "Data Source", "Mode", "Password", "PWD"}) {
            AnsiString upper(key);
            for (char& c : upper)
                c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
            FUZZ_CHECK(parsed.Value(key) == parsed.Value(upper));
        }
    } catch (const EDatabaseError&) {
    }
    return 0;
}
