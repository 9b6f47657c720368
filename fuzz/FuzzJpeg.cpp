/*
 * Loads arbitrary bytes as a JPEG; an EInvalidGraphic rejection passes, any other throw fails.
 */
#include "graphics/GraphicsErrors.h"
#include "graphics/TJPEGImage.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    TJPEGImage image;
    try {
        image.LoadFromMemory(data, size, "fuzz.jpg");
    } catch (const EInvalidGraphic&) {
    }
    return 0;
}
