// The JPEG writer, apart from the reader: a program that never writes JPEG files (the plug-in)
// links none of libjpeg's encoder.
#include "graphics/TJPEGImage.h"

#include "graphics/GraphicFiles.h"
#include "graphics/JpegErrors.h"
#include "text/AnsiString.h"
#include "text/Exception.h"
#include "text/FileSystem.h"

#include <cstdlib>
#include <vector>

namespace {

// Every libjpeg call of an encode runs under this setjmp. The caller owns the compress struct, the
// output buffer and the row vector, so a long jump skips no destructor here. Any error returns
// false.
bool RunEncode(jpeg_compress_struct* info, JpegErrors* errors, const TBitmap* bitmap, int quality,
               unsigned char** buffer, unsigned long* size, std::vector<JSAMPLE>* row) {
    if (setjmp(errors->jump))
        return false;
    jpeg_create_compress(info);
    jpeg_mem_dest(info, buffer, size);
    info->image_width = JDIMENSION(bitmap->Width());
    info->image_height = JDIMENSION(bitmap->Height());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    // One packed R, G, B row, reused for each scanline; the pixel's alpha byte is dropped.
    row->resize(std::size_t(bitmap->Width()) * 3);
    while (info->next_scanline < info->image_height) {
        const TPixel* src = bitmap->ScanLine(int(info->next_scanline));
        for (int x = 0; x < bitmap->Width(); ++x) {
            (*row)[3 * x] = JSAMPLE(src[x] >> 16);
            (*row)[3 * x + 1] = JSAMPLE(src[x] >> 8);
            (*row)[3 * x + 2] = JSAMPLE(src[x]);
        }
        // jpeg_write_scanlines takes an array of row pointers; here it is an array of one.
        JSAMPROW rows = row->data();
        jpeg_write_scanlines(info, &rows, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}

void TJPEGImage::SaveBitmapToJpegFile(const TBitmap& bitmap, const std::string& path, int quality) {
    JpegErrors errors;
    jpeg_compress_struct info{};
    InstallErrors(errors);
    info.err = &errors.manager;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<JSAMPLE> row;
    bool ok = RunEncode(&info, &errors, &bitmap, quality, &buffer, &size, &row);
    // Runs on success and failure alike, before any exception can leave this frame.
    jpeg_destroy_compress(&info);
    // The buffer from jpeg_mem_dest is copied only on success but freed either way. The file is
    // written only after libjpeg has been released.
    std::vector<unsigned char> encoded(buffer, buffer + (ok ? size : 0));
    std::free(buffer);
    if (!ok)
        throw Exception(Utf8ToGbk("Cannot write JPEG image \"" + AbsolutePath(path) + "\": " + errors.reason));
    WriteGraphicFile(path, encoded);
}
