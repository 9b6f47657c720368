#include "graphics/FontStream.h"

#include "graphics/win32/GdiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

TGdiFont& FontOf(FT_Stream stream) { return *static_cast<TGdiFont*>(stream->descriptor.pointer); }

// FreeType's reader of the stream: a count of zero only asks whether the offset can be reached.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0)
        return offset <= stream->size ? 0 : 1;
    return FontOf(stream).Read(offset, buffer, count);
}

void CloseFont(FT_Stream stream) { delete &FontOf(stream); }

}

void OpenFontStream(const std::string& source, FT_StreamRec_& stream) {
    auto* font = new TGdiFont(source);
    stream.descriptor.pointer = font;
    stream.size = font->Size();
    stream.read = ReadFont;
    stream.close = CloseFont;
}
