/*
 * Decodes PNG data into bitmaps and encodes bitmaps as PNG files with libpng. Decoding pulls bytes
 * from a TByteSource through a read callback and runs every libpng call inside RunDecode's setjmp.
 * After a failed decode, the source's own exception is rethrown first, then an oversized image or
 * libpng's message becomes an invalid-image error. Encoding packs the bitmap into RGB or RGBA
 * rows, lets libpng append to a vector, and writes the file only once encoding has finished.
 * Errors and warnings both end in OnPngError's long jump.
 */
#include "graphics/PngCodec.h"

#include "graphics/GraphicFiles.h"
#include "text/AnsiString.h"
#include "text/Exception.h"
#include "text/FileSystem.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// Filled by the libpng callbacks; read by the caller after a long jump out of libpng.
struct PngStatus {
    // Fixed size; snprintf truncates a longer libpng message to fit.
    char reason[256] = "";
};

// The source the decoder reads, and what it threw: the exception waits here while libpng's long
// jump leaves its frames, and is thrown again once the decode has returned.
struct PngInput {
    TByteSource& source;
    // Set only by ReadInto. LoadPng checks it before anything else, so the source's own exception
    // wins over libpng's generic "read error".
    std::exception_ptr failure;
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* status = static_cast<PngStatus*>(png_get_error_ptr(png));
    std::snprintf(status->reason, sizeof status->reason, "%s", message);
    // Does not return: it jumps to the setjmp in RunDecode or RunEncode, whichever is running.
    png_longjmp(png, 1);
}

// A warning means the file is damaged: it fails the load as an error does.
void OnPngWarning(png_structp png, png_const_charp message) { OnPngError(png, message); }

// Reads without letting an exception into libpng's frames; false when the source threw.
bool ReadInto(PngInput& input, png_bytep out, png_size_t length, png_size_t& got) noexcept {
    try {
        // `got` may fall short of `length`; ReadFromSource treats that as a truncated file.
        got = input.source.Read(out, length);
        return true;
    } catch (...) {
        input.failure = std::current_exception();
        return false;
    }
}

void ReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    png_size_t got = 0;
    if (!ReadInto(*input, out, length, got))
        png_error(png, "read error");
    // libpng asks for exactly the bytes it needs, so any shortfall means the data ended early.
    if (got < length)
        png_error(png, "unexpected end of file");
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    // Appends each piece libpng emits, so the whole encoded file is built in memory before
    // anything touches disk.
    out->insert(out->end(), data, data + length);
}

// Ancillary chunks we do not use are skipped unread, so their damage or their benign quirks
// (a colour profile libpng dislikes, say) never fail a load.
const png_byte kIgnoredChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0"
                                  "sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Releases libpng's structures on every way out of LoadPng, including the exceptions thrown
    // after a failed decode.
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Releases the write structures whether SaveToPngFile returns or throws.
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

struct DecodedPng {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<unsigned char> rgba;
    std::vector<png_bytep> rows;
    // Set when the header reads cleanly but ImageSizeAllowed refuses it, so the error can quote
    // the dimensions.
    bool tooLarge = false;
};

// Every libpng call of a decode happens here, under its setjmp; this frame holds no object with
// a destructor, so the long jump skips nothing.
bool RunDecode(png_structp png, png_infop info, DecodedPng* out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    // libpng itself rejects a header whose sides exceed kMaxImageSide, before ImageSizeAllowed
    // ever runs.
    png_set_user_limits(png, png_uint_32(kMaxImageSide), png_uint_32(kMaxImageSide));
    // Each name is four letters plus a NUL. There are 17 names: 68 letters, 16 embedded NULs and
    // the literal's terminator make 85 bytes, and 85 / 5 = 17.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, int(sizeof kIgnoredChunks / 5));
    png_read_info(png, info);
    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    if (!ImageSizeAllowed(out->width, out->height)) {
        out->tooLarge = true;
        return false;
    }
    // This step and the four that follow bring every input to 8-bit RGBA. They expand palettes and
    // low-depth grey, cut 16-bit samples to 8, turn grey into RGB and add opaque alpha where it is
    // missing. Interlace handling makes png_read_image return whole rows.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Confirms the transforms really produced 4 bytes per pixel before the buffer is sized on that
    // assumption.
    if (png_get_rowbytes(png, info) != std::size_t(out->width) * 4)
        png_error(png, "unsupported pixel format");
    out->rgba.resize(std::size_t(out->width) * out->height * 4);
    out->rows.resize(out->height);
    // Row pointers into the one contiguous RGBA buffer, top row first.
    for (png_uint_32 y = 0; y < out->height; ++y)
        out->rows[y] = out->rgba.data() + std::size_t(y) * out->width * 4;
    png_read_image(png, out->rows.data());
    return true;
}

}

void LoadPng(TByteSource& source, const std::string& name, TBitmap& out) {
    static const char* const kFormat = "PNG";
    png_byte signature[8];
    // The signature is read and checked here; png_set_sig_bytes below tells libpng those 8 bytes
    // are already consumed.
    if (source.Read(signature, sizeof signature) < sizeof signature || png_sig_cmp(signature, 0, 8) != 0)
        ThrowInvalidImage(kFormat, name, "not a PNG file");
    PngStatus status;
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &status, OnPngError, OnPngWarning);
    if (reader.png)
        reader.info = png_create_info_struct(reader.png);
    if (!reader.png || !reader.info)
        ThrowInvalidImage(kFormat, name, "out of memory");
    PngInput input{source, nullptr};
    png_set_read_fn(reader.png, &input, ReadFromSource);
    png_set_sig_bytes(reader.png, sizeof signature);

    DecodedPng decoded;
    if (!RunDecode(reader.png, reader.info, &decoded)) {
        // The order decides the message: a source exception first, then the size refusal, then
        // libpng's own reason.
        if (input.failure)
            std::rethrow_exception(input.failure);
        if (decoded.tooLarge)
            ThrowInvalidImage(kFormat, name,
                              "image too large (" + std::to_string(decoded.width) + " x " +
                                  std::to_string(decoded.height) + " pixels)");
        ThrowInvalidImage(kFormat, name, status.reason);
    }
    std::vector<TPixel> pixels(std::size_t(decoded.width) * decoded.height);
    const unsigned char* p = decoded.rgba.data();
    for (TPixel& pixel : pixels) {
        // RGBA bytes become 0xAARRGGBB; for example R=1, G=2, B=3, A=4 gives 0x04010203.
        pixel = TPixel(p[3]) << 24 | TPixel(p[0]) << 16 | TPixel(p[1]) << 8 | p[2];
        p += 4;
    }
    // `out` changes only here, after a complete decode, so a failed load leaves it as it was.
    out.Assign(int(decoded.width), int(decoded.height), std::move(pixels));
}

void LoadPngMemory(const unsigned char* data, std::size_t size, const std::string& name, TBitmap& out) {
    TMemorySource source(data, size);
    LoadPng(source, name, out);
}

void LoadPngFile(const std::string& path, TBitmap& out) {
    TPictureFileSource source(path, "PNG");
    LoadPng(source, AbsolutePath(path), out);
}

namespace {

bool RunEncode(png_structp png, png_infop info, const TBitmap* bitmap, bool alpha,
               std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(bitmap->Width()), png_uint_32(bitmap->Height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows->data());
    png_write_end(png, info);
    return true;
}

}

void TBitmap::SaveToPngFile(const std::string& path) const {
    // The pixels may live in a window's frame memory rather than in m_pixels.
    const TPixel* begin = m_data;
    const TPixel* end = m_data + std::size_t(m_width) * m_height;
    // The alpha channel is written only when some pixel is not fully opaque. An all-opaque bitmap,
    // or an empty one, is stored as RGB.
    bool alpha = std::any_of(begin, end, [](TPixel p) { return (p >> 24) != 0xFF; });
    std::size_t channels = alpha ? 4 : 3;
    std::vector<unsigned char> bytes(std::size_t(end - begin) * channels);
    std::vector<png_bytep> rows(m_height);
    unsigned char* b = bytes.data();
    for (const TPixel* pixel = begin; pixel != end; ++pixel) {
        const TPixel p = *pixel;
        *b++ = std::uint8_t(p >> 16);
        *b++ = std::uint8_t(p >> 8);
        *b++ = std::uint8_t(p);
        if (alpha)
            *b++ = std::uint8_t(p >> 24);
    }
    // libpng takes one pointer per row into the packed byte buffer.
    for (int y = 0; y < m_height; ++y)
        rows[y] = bytes.data() + std::size_t(y) * m_width * channels;

    PngStatus status;
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &status, OnPngError, OnPngWarning);
    if (writer.png)
        writer.info = png_create_info_struct(writer.png);
    std::vector<unsigned char> encoded;
    if (writer.png && writer.info) {
        png_set_write_fn(writer.png, &encoded, WriteToMemory, nullptr);
        // The file is written only when the whole encode succeeded, so a failed encode leaves any
        // existing file alone.
        if (RunEncode(writer.png, writer.info, this, alpha, &rows)) {
            WriteGraphicFile(path, encoded);
            return;
        }
    }
    // Also reached when libpng's structures could not be created, in which case no libpng message
    // was recorded.
    throw Exception(Utf8ToGbk("Cannot write PNG image \"" + AbsolutePath(path) + "\": " + status.reason));
}
