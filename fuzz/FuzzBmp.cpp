/*
 * Loads arbitrary bytes as a BMP; an EInvalidGraphic rejection passes, any other throw fails.
 */
#include "graphics/GraphicsErrors.h"
#include "graphics/TBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromBmpMemory(data, size);
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
