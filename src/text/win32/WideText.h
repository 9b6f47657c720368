#pragma once
#include <string>
#include <string_view>

// UTF-8 <-> UTF-16 for the wide Windows calls (paths, titles, face names). Invalid sequences
// become U+FFFD.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
