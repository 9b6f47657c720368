#include "graphics/AreaSampling.h"

#include "graphics/PixelBlend.h"
#include "graphics/TBitmap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct TTap {
    int Source;
    std::uint32_t Weight;   // the share of the target pixel, 1 << 16 for all of it
};

// For target pixels first .. first + count - 1 of `destLength` spread over `sourceLength` source
// pixels: the taps of each, from taps[starts[i]] to taps[starts[i + 1]].
struct TAxis {
    std::vector<TTap> Taps;
    std::vector<std::size_t> Starts;
};

TAxis AxisTaps(int first, int count, long long destLength, long long sourceLength) {
    TAxis axis;
    axis.Starts.reserve(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        axis.Starts.push_back(axis.Taps.size());
        // In units of 1 / destLength source pixel: target pixel k covers [k * sourceLength,
        // (k + 1) * sourceLength), source pixel j covers [j * destLength, (j + 1) * destLength).
        const long long from = (first + i) * sourceLength, to = from + sourceLength;
        for (long long j = from / destLength; j * destLength < to && j < sourceLength; ++j) {
            const long long overlap = std::min(to, (j + 1) * destLength) - std::max(from, j * destLength);
            if (overlap > 0)
                axis.Taps.push_back({int(j), std::uint32_t((overlap << 16) / sourceLength)});
        }
    }
    axis.Starts.push_back(axis.Taps.size());
    return axis;
}

}

void DrawAreaSampled(TBitmap& target, const TRect& visible, const TRect& dest, const TBitmap& source,
                     bool transparent) {
    const TRect area = visible.Intersect(dest).Intersect({0, 0, target.Width(), target.Height()});
    if (area.IsEmpty() || source.Empty())
        return;
    const TAxis columns = AxisTaps(area.Left - dest.Left, area.Width(), dest.Width(), source.Width());
    const TAxis rows = AxisTaps(area.Top - dest.Top, area.Height(), dest.Height(), source.Height());
    const TPixel key = ColorToPixel(source.TransparentColor()) & 0xFFFFFF;
    for (int y = 0; y < area.Height(); ++y) {
        TPixel* out = target.ScanLine(area.Top + y) + area.Left;
        for (int x = 0; x < area.Width(); ++x) {
            std::uint64_t total = 0, alpha = 0, red = 0, green = 0, blue = 0;
            for (std::size_t r = rows.Starts[y]; r < rows.Starts[y + 1]; ++r) {
                const TPixel* line = source.ScanLine(rows.Taps[r].Source);
                for (std::size_t c = columns.Starts[x]; c < columns.Starts[x + 1]; ++c) {
                    const std::uint64_t weight = std::uint64_t(rows.Taps[r].Weight) * columns.Taps[c].Weight;
                    const TPixel p = line[columns.Taps[c].Source];
                    total += weight;
                    if (transparent && (p & 0xFFFFFF) == key)
                        continue;
                    const std::uint64_t a = weight * (p >> 24);
                    alpha += a;
                    red += a * ((p >> 16) & 0xFF);
                    green += a * ((p >> 8) & 0xFF);
                    blue += a * (p & 0xFF);
                }
            }
            if (alpha == 0 || total == 0)
                continue;
            auto mean = [&](std::uint64_t sum) { return TPixel((sum + alpha / 2) / alpha); };
            const TPixel a = TPixel(std::min<std::uint64_t>(255, (alpha + total / 2) / total));
            out[x] = BlendOver(a << 24 | mean(red) << 16 | mean(green) << 8 | mean(blue), out[x]);
        }
    }
}
