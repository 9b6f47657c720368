#pragma once
#include "text/AnsiString.h"

#include <string_view>

// The longest detail a failure message carries, in GBK bytes, before it is cut with "…".
inline constexpr std::size_t kMaxFailureDetail = 300;

// The text of a failure as the user may see it: the value of every "Password" or "PWD" key of a
// connection string inside it (also as the end of a longer key, such as "Jet OLEDB:Database
// Password") replaced by "***", then cut after kMaxFailureDetail bytes, never inside a
// double-byte character, with "…" appended. GBK in, GBK out.
AnsiString FailureDetail(std::string_view text);
