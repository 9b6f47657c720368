/*
 * Feeds FreeType a font file through positioned reads on an open descriptor, so only the pieces
 * FreeType asks for are read; the descriptor is closed through the stream's close callback.
 */
#include "graphics/FontStream.h"

#include "text/Exception.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <unistd.h>

namespace {

// FreeType's reader of the stream: a count of zero only asks whether the offset can be reached.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    // FreeType treats a nonzero result here as a failed seek.
    if (count == 0)
        return offset <= stream->size ? 0 : 1;
    // pread leaves the descriptor's offset alone, so reads never depend on each other's order.
    const ssize_t read = ::pread(int(stream->descriptor.value), buffer, count, off_t(offset));
    // A failed read reports zero bytes, which FreeType treats as a short read.
    return read < 0 ? 0 : (unsigned long)read;
}

void CloseFont(FT_Stream stream) { ::close(int(stream->descriptor.value)); }

}

void OpenFontStream(const std::string& source, FT_StreamRec_& stream) {
    const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    // Seeking to the end yields the size, and -1 stands for either failure.
    const off_t size = fd < 0 ? -1 : ::lseek(fd, 0, SEEK_END);
    if (size < 0) {
        if (fd >= 0)
            ::close(fd);
        throw Exception("Cannot open font \"" + source + "\"");
    }
    stream.descriptor.value = fd;
    stream.size = (unsigned long)size;
    stream.read = ReadFont;
    stream.close = CloseFont;
}
