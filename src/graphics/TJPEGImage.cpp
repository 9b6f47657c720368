#include "graphics/TJPEGImage.h"

#include "graphics/GraphicFiles.h"
#include "graphics/JpegErrors.h"
#include "text/AnsiString.h"
#include "text/Exception.h"
#include "text/FileSystem.h"

#include <cstdio>

namespace {

constexpr int kMaxScans = 1000;   // a progressive file with more scans is hostile

void OnJpegProgress(j_common_ptr info) {
    auto decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->reason, sizeof errors->reason, "more than %d scans", kMaxScans);
        std::longjmp(errors->jump, 1);
    }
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
bool RunDecode(jpeg_decompress_struct* info, JpegErrors* errors, jpeg_progress_mgr* progress,
               const unsigned char* data, std::size_t size, DecodedJpeg* out) {
    if (setjmp(errors->jump))
        return false;
    jpeg_create_decompress(info);
    info->progress = progress;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    out->width = info->image_width;
    out->height = info->image_height;
    if (!ImageSizeAllowed(out->width, out->height)) {
        out->tooLarge = true;
        return false;
    }
    bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(info);
    int components = info->output_components;
    out->pixels.resize(std::size_t(out->width) * out->height);
    out->row.resize(std::size_t(out->width) * components);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out->row.data();
        TPixel* dst = out->pixels.data() + std::size_t(info->output_scanline) * out->width;
        jpeg_read_scanlines(info, &row, 1);
        for (long long x = 0; x < out->width; ++x) {
            const JSAMPLE* s = out->row.data() + x * components;
            if (cmyk) {
                // Adobe writes CMYK inverted: each value is already 255 minus the ink.
                unsigned k = s[3];
                dst[x] = 0xFF000000u | TPixel(s[0] * k / 255) << 16 | TPixel(s[1] * k / 255) << 8 | (s[2] * k / 255);
            } else {
                dst[x] = 0xFF000000u | TPixel(s[0]) << 16 | TPixel(s[1]) << 8 | s[2];
            }
        }
    }
    jpeg_finish_decompress(info);
    return true;
}

}

void TJPEGImage::LoadFromFile(const std::string& path) {
    std::vector<unsigned char> data = ReadPictureFile(path, "JPEG");
    LoadFromMemory(data.data(), data.size(), AbsolutePath(path));
}

void TJPEGImage::LoadFromMemory(const unsigned char* data, std::size_t size, const std::string& name) {
    JpegErrors errors;
    jpeg_decompress_struct info{};
    InstallErrors(errors);
    info.err = &errors.manager;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = OnJpegProgress;

    DecodedJpeg decoded;
    bool ok = RunDecode(&info, &errors, &progress, data, size, &decoded);
    jpeg_destroy_decompress(&info);
    if (decoded.tooLarge)
        ThrowInvalidImage("JPEG", name,
                          "image too large (" + std::to_string(decoded.width) + " x " +
                              std::to_string(decoded.height) + " pixels)");
    if (!ok)
        ThrowInvalidImage("JPEG", name, errors.reason);
    bool transparent = m_bitmap.Transparent();
    m_bitmap.Assign(int(decoded.width), int(decoded.height), std::move(decoded.pixels));
    m_bitmap.SetTransparent(transparent);
}
