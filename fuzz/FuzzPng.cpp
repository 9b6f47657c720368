/*
 * Decodes arbitrary bytes as PNG into a bitmap; an EInvalidGraphic rejection passes, any other
 * throw fails.
 */
#include "graphics/GraphicsErrors.h"
#include "graphics/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    TBitmap bitmap;
    try {
        LoadPngMemory(data, size, "fuzz.png", bitmap);
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
