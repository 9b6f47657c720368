#pragma once
#include <string>

// Reads the style name from a style file: the attribute `selectstyle` (any letter case) of the
// document element, with references resolved, as UTF-8; empty when the attribute is absent or
// empty. Nothing but the file itself is read: no network, no external entities, no DTD.
// Throws EFOpenError when the file cannot be read and Exception when it is not well-formed XML,
// has no element, or its entities expand beyond a sane length.
std::string ReadSelectStyle(const std::string& path);
