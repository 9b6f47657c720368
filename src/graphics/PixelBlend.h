#pragma once
#include "graphics/Color.h"

// Source-over blend of non-premultiplied 0xAARRGGBB pixels.
inline TPixel BlendOver(TPixel src, TPixel dst) {
    unsigned sa = src >> 24;
    if (sa == 0xFF)
        return src;
    if (sa == 0)
        return dst;
    unsigned da = dst >> 24;
    unsigned dw = da * (255 - sa);                  // destination weight, scaled by 255
    unsigned outA255 = sa * 255 + dw;               // result alpha, scaled by 255
    TPixel out = TPixel((outA255 + 127) / 255) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned s = (src >> shift) & 0xFF;
        unsigned d = (dst >> shift) & 0xFF;
        out |= TPixel((s * sa * 255 + d * dw + outA255 / 2) / outA255) << shift;
    }
    return out;
}
