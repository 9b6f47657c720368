#pragma once
#include "text/AnsiString.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// A parsed OLE DB connection string: "Key=Value" pairs separated by ";".
// - Keys compare without regard to ASCII case and may hold inner blanks; "==" in a key is a
//   literal "=".
// - An unquoted value is trimmed; a value in "..." or '...' keeps everything inside, with the
//   quote doubled to stand for itself, and only blanks may follow the closing quote.
// - When a key repeats, the last value wins, except Provider, where the first wins.
// A syntax error throws EDatabaseError naming the 1-based byte position.
class TConnectionString {
public:
    explicit TConnectionString(std::string_view text);

    // The value of `key`, or nullopt when the string does not name it.
    std::optional<AnsiString> Value(std::string_view key) const;
    // Every pair, keys lower-cased, in the order each key first appeared.
    const std::vector<std::pair<AnsiString, AnsiString>>& Pairs() const { return m_pairs; }

private:
    void Add(AnsiString key, AnsiString value);

    // Keys lower-cased, in first-seen order.
    std::vector<std::pair<AnsiString, AnsiString>> m_pairs;
};
