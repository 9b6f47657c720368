#pragma once
#include "text/AnsiString.h"

#include <string_view>

// `text` with the value of every "Password" or "PWD" key of a connection string inside it (also
// as the end of a longer key, such as "Jet OLEDB:Database Password") replaced by "***". A quoted
// value runs to its closing quote, any other to the next ";". GBK and UTF-8 alike: a key counts
// only after a separator, a blank or a quote, none of which is ever the second byte of a GBK
// character.
AnsiString HideConnectionPasswords(std::string_view text);
