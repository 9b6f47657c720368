/*
 * Decodes a JPEG with libjpeg into opaque 32-bit pixels, reading through a source manager that
 * pulls bytes from a TByteSource. Every libjpeg error, a read failure and a progressive file with
 * too many scans all long jump back to the setjmp in RunDecode. An exception thrown by the source
 * is parked in JpegInput and rethrown by Load once libjpeg has been destroyed. Load then reports
 * an oversized image or libjpeg's reason. It replaces the bitmap only after a full decode, so on
 * any failure the previous picture stays.
 */
#include "graphics/TJPEGImage.h"

#include "graphics/GraphicFiles.h"
#include "graphics/JpegErrors.h"
#include "text/AnsiString.h"
#include "text/Exception.h"
#include "text/FileSystem.h"

#include <jerror.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

constexpr int kMaxScans = 1000;   // a progressive file with more scans is hostile

void OnJpegProgress(j_common_ptr info) {
    auto decompress = reinterpret_cast<j_decompress_ptr>(info);
    // input_scan_number grows by one with each scan of a progressive file. Past the limit the jump
    // carries a reason that Load reports as the error.
    if (decompress->input_scan_number > kMaxScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->reason, sizeof errors->reason, "more than %d scans", kMaxScans);
        std::longjmp(errors->jump, 1);
    }
}

// libjpeg's source manager over a TByteSource, read a buffer at a time. What the source throws
// waits here while libjpeg's long jump leaves its frames, and is thrown again after the decode.
struct JpegInput {
    // The manager must stay the first member: FillInputBuffer casts info->src, which points at it,
    // back to the whole JpegInput.
    jpeg_source_mgr manager;
    TByteSource* source;
    JpegErrors* errors;
    std::exception_ptr failure;
    JOCTET buffer[65536];
};

// The marker libjpeg's own sources give at a premature end: the decoder then warns, which fails
// the load.
const JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Reads without letting an exception into libjpeg's frames; false when the source threw.
bool ReadInto(JpegInput& input, std::size_t& got) noexcept {
    try {
        got = input.source->Read(input.buffer, sizeof input.buffer);
        return true;
    } catch (...) {
        input.failure = std::current_exception();
        return false;
    }
}

boolean FillInputBuffer(j_decompress_ptr info) {
    auto* input = reinterpret_cast<JpegInput*>(info->src);
    std::size_t got = 0;
    if (!ReadInto(*input, got))
        std::longjmp(input->errors->jump, 1);
    // Feeding the end marker gives libjpeg something to parse instead of asking again for bytes
    // that will never arrive.
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        input->manager.next_input_byte = kEndOfImage;
        input->manager.bytes_in_buffer = sizeof kEndOfImage;
        return TRUE;
    }
    input->manager.next_input_byte = input->buffer;
    input->manager.bytes_in_buffer = got;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    jpeg_source_mgr* manager = info->src;
    // Skips that run past the buffer drain it and refill. For example, skipping 100000 with 20000
    // buffered subtracts 20000, then 65536 after a full refill, and finally advances 14464 bytes
    // into the next buffer.
    while (count > long(manager->bytes_in_buffer)) {
        count -= long(manager->bytes_in_buffer);
        FillInputBuffer(info);
    }
    if (count > 0) {
        manager->next_input_byte += count;
        manager->bytes_in_buffer -= std::size_t(count);
    }
}

void UseSource(j_decompress_ptr info, JpegInput* input) {
    input->manager.init_source = InitSource;
    input->manager.fill_input_buffer = FillInputBuffer;
    input->manager.skip_input_data = SkipInputData;
    input->manager.resync_to_restart = jpeg_resync_to_restart;
    input->manager.term_source = TermSource;
    input->manager.bytes_in_buffer = 0;
    input->manager.next_input_byte = nullptr;
    info->src = &input->manager;
}

struct DecodedJpeg {
    long long width = 0;
    long long height = 0;
    bool tooLarge = false;
    std::vector<TPixel> pixels;
    std::vector<JSAMPLE> row;
};

// Every libjpeg call of a decode happens here, under its setjmp; this frame holds no object with
// a destructor, so the long jump skips nothing.
bool RunDecode(jpeg_decompress_struct* info, JpegErrors* errors, jpeg_progress_mgr* progress, JpegInput* input,
               DecodedJpeg* out) {
    // A non-zero return means one of the error paths jumped here. Load works out which one from
    // input->failure, out->tooLarge and errors->reason.
    if (setjmp(errors->jump))
        return false;
    jpeg_create_decompress(info);
    info->progress = progress;
    UseSource(info, input);
    jpeg_read_header(info, TRUE);
    out->width = info->image_width;
    out->height = info->image_height;
    // The size is checked straight after the header, before decompression starts and before any
    // pixel memory is reserved, so a header claiming huge dimensions fails cheaply.
    if (!ImageSizeAllowed(out->width, out->height)) {
        out->tooLarge = true;
        return false;
    }
    // YCCK is asked for as CMYK so that libjpeg does the YCC conversion and the loop below only
    // ever sees RGB or CMYK samples.
    bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(info);
    int components = info->output_components;
    out->pixels.resize(std::size_t(out->width) * out->height);
    out->row.resize(std::size_t(out->width) * components);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out->row.data();
        // The destination row is taken before the read, because jpeg_read_scanlines advances
        // output_scanline.
        TPixel* dst = out->pixels.data() + std::size_t(info->output_scanline) * out->width;
        jpeg_read_scanlines(info, &row, 1);
        for (long long x = 0; x < out->width; ++x) {
            const JSAMPLE* s = out->row.data() + x * components;
            if (cmyk) {
                // Adobe writes CMYK inverted: each value is already 255 minus the ink.
                unsigned k = s[3];
                // For example, C 200, M 100, Y 0, K 128 gives R = 200 * 128 / 255 = 100, G = 50
                // and B = 0, so the pixel is 0xFF643200.
                dst[x] = 0xFF000000u | TPixel(s[0] * k / 255) << 16 | TPixel(s[1] * k / 255) << 8 | (s[2] * k / 255);
            } else {
                // The top byte is always 0xFF: JPEG has no alpha, so every decoded pixel is
                // opaque.
                dst[x] = 0xFF000000u | TPixel(s[0]) << 16 | TPixel(s[1]) << 8 | s[2];
            }
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

}

void TJPEGImage::LoadFromFile(const std::string& path) {
    TPictureFileSource source(path, "JPEG");
    Load(source, AbsolutePath(path));
}

void TJPEGImage::LoadFromMemory(const unsigned char* data, std::size_t size, const std::string& name) {
    TMemorySource source(data, size);
    Load(source, name);
}

void TJPEGImage::Load(TByteSource& source, const std::string& name) {
    JpegErrors errors;
    jpeg_decompress_struct info{};
    InstallErrors(errors);
    info.err = &errors.manager;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnJpegProgress;
    // JpegInput carries a 64 KiB buffer, so it is put on the heap, and it must outlive every
    // libjpeg call that reaches it through info->src.
    auto input = std::make_unique<JpegInput>();
    input->source = &source;
    input->errors = &errors;

    DecodedJpeg decoded;
    bool ok = RunDecode(&info, &errors, &progress, input.get(), &decoded);
    // Destroy runs on both success and failure, before anything is thrown, so libjpeg's memory is
    // released whichever way the decode ended.
    jpeg_destroy_decompress(&info);
    // A source exception is checked first, because the libjpeg failure that follows it is only a
    // consequence of the failed read.
    if (input->failure)
        std::rethrow_exception(input->failure);
    if (decoded.tooLarge)
        ThrowInvalidImage("JPEG", name,
                          "image too large (" + std::to_string(decoded.width) + " x " +
                              std::to_string(decoded.height) + " pixels)");
    if (!ok)
        ThrowInvalidImage("JPEG", name, errors.reason);
    // The transparency setting is read before Assign and set again after it, so reloading a
    // picture keeps it.
    bool transparent = m_bitmap.Transparent();
    m_bitmap.Assign(int(decoded.width), int(decoded.height), std::move(decoded.pixels));
    m_bitmap.SetTransparent(transparent);
}
