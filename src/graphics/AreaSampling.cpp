#include "graphics/AreaSampling.h"

#include "graphics/PixelBlend.h"
#include "graphics/TBitmap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kWhole = 1u << 16;

struct TTap {
    int Source;
    std::uint32_t Weight;   // the share of the target pixel, kWhole for all of it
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
        std::uint32_t given = 0;
        for (long long j = from / destLength; j * destLength < to && j < sourceLength; ++j) {
            const long long overlap = std::min(to, (j + 1) * destLength) - std::max(from, j * destLength);
            if (overlap > 0) {
                axis.Taps.push_back({int(j), std::uint32_t((overlap << 16) / sourceLength)});
                given += axis.Taps.back().Weight;
            }
        }
        // The shares add up to the whole pixel exactly: what rounding left goes to the last.
        if (axis.Taps.size() > axis.Starts.back())
            axis.Taps.back().Weight += kWhole - given;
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
    // The source column of each target column that lies inside one, else -1.
    std::vector<int> oneColumn(std::size_t(area.Width()), -1);
    for (int x = 0; x < area.Width(); ++x)
        if (columns.Starts[x + 1] - columns.Starts[x] == 1)
            oneColumn[x] = columns.Taps[columns.Starts[x]].Source;
    for (int y = 0; y < area.Height(); ++y) {
        TPixel* out = target.ScanLine(area.Top + y) + area.Left;
        const TPixel* oneRow =
            rows.Starts[y + 1] - rows.Starts[y] == 1 ? source.ScanLine(rows.Taps[rows.Starts[y]].Source) : nullptr;
        for (int x = 0; x < area.Width(); ++x) {
            // Inside one source pixel (most pixels when enlarging): that pixel, as the sums below
            // would give it.
            if (oneRow && oneColumn[x] >= 0) {
                const TPixel p = oneRow[oneColumn[x]];
                if (!(transparent && (p & 0xFFFFFF) == key))
                    out[x] = BlendOver(p, out[x]);
                continue;
            }
            // Weights are shares of 2^32; with every pixel covered opaque the sums need no division.
            std::uint64_t alpha = 0, red = 0, green = 0, blue = 0;
            bool opaque = true;
            for (std::size_t r = rows.Starts[y]; r < rows.Starts[y + 1]; ++r) {
                const TPixel* line = source.ScanLine(rows.Taps[r].Source);
                for (std::size_t c = columns.Starts[x]; c < columns.Starts[x + 1]; ++c) {
                    const TPixel p = line[columns.Taps[c].Source];
                    if (transparent && (p & 0xFFFFFF) == key) {
                        opaque = false;
                        continue;
                    }
                    opaque = opaque && (p >> 24) == 0xFF;
                    const std::uint64_t a = std::uint64_t(rows.Taps[r].Weight) * columns.Taps[c].Weight * (p >> 24);
                    alpha += a;
                    red += a * ((p >> 16) & 0xFF);
                    green += a * ((p >> 8) & 0xFF);
                    blue += a * (p & 0xFF);
                }
            }
            if (alpha == 0)
                continue;
            constexpr std::uint64_t kHalf = 1ull << 31;
            if (opaque) {
                auto mean = [](std::uint64_t sum) { return TPixel((sum / 0xFF + kHalf) >> 32); };
                out[x] = 0xFF000000u | mean(red) << 16 | mean(green) << 8 | mean(blue);
                continue;
            }
            auto mean = [&](std::uint64_t sum) { return TPixel((sum + alpha / 2) / alpha); };
            const TPixel a = TPixel(std::min<std::uint64_t>(0xFF, (alpha + kHalf) >> 32));
            out[x] = BlendOver(a << 24 | mean(red) << 16 | mean(green) << 8 | mean(blue), out[x]);
        }
    }
}
