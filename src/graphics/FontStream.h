#pragma once
#include <string>

struct FT_StreamRec_;

// Sets up `stream` for FreeType to read the font `source` piece by piece: a font file's path
// (UTF-8), or on Windows the face name of an installed font, read through GDI. FreeType calls the
// stream's close when the face is done, or when it cannot be opened. Throws Exception when the
// font cannot be opened.
void OpenFontStream(const std::string& source, FT_StreamRec_& stream);
