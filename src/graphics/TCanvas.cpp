/*
 * Draws into a TBitmap in units, each Scale() pixels wide. Every shape is converted to device
 * pixels through DeviceScale and cut to DeviceClip. Lines are walked in units, and each covered
 * unit is filled with the pen's square. Graphics are drawn by nearest-neighbour sampling with
 * source-over blending, or by area sampling when the scale is not 1 and the sizes differ. CopyRect
 * copies raw pixels without blending and stages them in a temporary whenever the source and target
 * can overlap. m_penPos and m_dashPhase carry state from MoveTo through successive LineTo calls.
 */
#include "graphics/TCanvas.h"

#include "graphics/AreaSampling.h"
#include "graphics/DeviceScale.h"
#include "graphics/PixelBlend.h"
#include "graphics/TBitmap.h"
#include "graphics/TGraphic.h"
#include "text/Exception.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A cosmetic dash: 18 units drawn, 6 skipped.
constexpr int kDashOn = 18;
// The dash phase counts steps modulo this period; phases 18 to 23 are the gap.
constexpr int kDashPeriod = 24;

// Nearest-neighbour sampling of `sourceLength` pixels stretched over `destLength`: for the
// destination pixels first .. first + count - 1, the source pixel under each one's centre.
std::vector<int> NearestSamples(int first, int count, long long destLength, long long sourceLength) {
    std::vector<int> samples(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        samples[i] = int((2 * (first + i) + 1LL) * sourceLength / (2 * destLength));
    return samples;
}

}

TCanvas::TCanvas(TBitmap& target) : m_target(target) { ResetClip(); }

double TCanvas::Scale() const { return m_target.Scale(); }

TRect TCanvas::BitmapRect() const { return {0, 0, m_target.Width(), m_target.Height()}; }

TRect TCanvas::UnitRect() const {
    const double scale = Scale();
    // Rounds up so a partly covered unit still counts; 5 pixels at scale 2 make 3 units.
    return {0, 0, int(std::ceil(m_target.Width() / scale)), int(std::ceil(m_target.Height() / scale))};
}

// The clip is held in units and never extends past the bitmap.
void TCanvas::SetClipRect(const TRect& clip) { m_clip = clip.Intersect(UnitRect()); }

void TCanvas::ResetClip() {
    m_origin = {};
    m_clip = UnitRect();
}

// The unit clip turned into pixels and cut back to the bitmap, since a rounded-up edge unit can
// reach past the last pixel.
TRect TCanvas::DeviceClip() const { return DeviceScale::EdgesToPixels(m_clip, Scale()).Intersect(BitmapRect()); }

TRect TCanvas::ToDevice(const TRect& rect) const {
    // The origin is added in units, before the conversion to pixels.
    return DeviceScale::EdgesToPixels(rect.Offset(m_origin.X, m_origin.Y), Scale());
}

void TCanvas::FillDevice(const TRect& deviceRect, TColor color) {
    // Every fill goes through the clip, so callers may pass rectangles partly or wholly outside
    // it.
    TRect r = deviceRect.Intersect(DeviceClip());
    TPixel pixel = ColorToPixel(color);
    for (int y = r.Top; y < r.Bottom; ++y)
        std::fill_n(m_target.ScanLine(y) + r.Left, r.Width(), pixel);
}

void TCanvas::FillRect(const TRect& rect) {
    if (Brush.Style == TBrushStyle::bsClear)
        return;
    FillDevice(ToDevice(rect), Brush.Color);
}

void TCanvas::Rectangle(const TRect& rect) {
    if (rect.IsEmpty())
        return;
    bool outline = Pen.Style != TPenStyle::psClear;
    if (Brush.Style == TBrushStyle::bsSolid) {
        // With an outline, the fill is inset by one unit so that the border lines cover the edge.
        TRect interior = outline ? TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1} : rect;
        if (!interior.IsEmpty())
            FillRect(interior);
    }
    if (!outline)
        return;
    TPoint saved = m_penPos;
    int right = rect.Right - 1, bottom = rect.Bottom - 1;
    MoveTo(rect.Left, rect.Top);
    // LineTo leaves out its end point, so the four sides meeting at the start corner cover every
    // border unit. A strip one unit thin needs its last unit plotted explicitly.
    if (right == rect.Left || bottom == rect.Top) {
        // One pixel wide or high: a single line covering every pixel of the rectangle.
        LineTo(right, bottom);
        PlotPen(m_origin.X + right, m_origin.Y + bottom);
    } else {
        LineTo(right, rect.Top);
        LineTo(right, bottom);
        LineTo(rect.Left, bottom);
        LineTo(rect.Left, rect.Top);
    }
    // The pen position is restored, so Rectangle does not move the pen; the dash phase is not
    // restored.
    m_penPos = saved;
}

void TCanvas::MoveTo(int x, int y) {
    m_penPos = {x, y};
    // Each MoveTo restarts the dash pattern at the beginning of a dash.
    m_dashPhase = 0;
}

void TCanvas::PlotPen(int x, int y) {
    const int width = std::max(Pen.Width, 1);
    // At one pixel per unit a thin pen is a single pixel, set directly and checked against the
    // clip.
    if (width == 1 && Scale() == 1.0) {
        if (DeviceClip().Contains({x, y}))
            m_target.ScanLine(y)[x] = ColorToPixel(Pen.Color);
        return;
    }
    // A wide pen is a square centred on the path.
    const int half = (width - 1) / 2;
    // Width 3 gives half 1: units x-1 to x+1, scaled to pixels.
    FillDevice(DeviceScale::EdgesToPixels(Bounds(x - half, y - half, width, width), Scale()), Pen.Color);
}

void TCanvas::LineTo(int x, int y) {
    TPoint from = m_penPos;
    m_penPos = {x, y};
    if (Pen.Style == TPenStyle::psClear)
        return;
    // The line is walked in the bitmap's units, each unit it covers then filled with its pixels.
    // Coordinates beyond +-2^30 are pulled in, which keeps the arithmetic below exact in 64 bits;
    // such lines only ever cross a bitmap as near-axis lines anyway.
    auto pulled = [](long long v) { return std::clamp(v, -(1LL << 30), 1LL << 30); };
    long long x0 = pulled(from.X + (long long)m_origin.X), y0 = pulled(from.Y + (long long)m_origin.Y);
    long long x1 = pulled(x + (long long)m_origin.X), y1 = pulled(y + (long long)m_origin.Y);
    long long adx = std::llabs(x1 - x0), ady = std::llabs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    bool xMajor = adx >= ady;
    long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    int phase = m_dashPhase;
    // The phase advances by the full length even when nothing is drawn, so a dash pattern
    // continues across clipped or zero-length segments.
    m_dashPhase = int((m_dashPhase + major) % kDashPeriod);
    if (major == 0)
        return;

    // Only the steps whose major coordinate lies within the clip (widened by the pen) can show.
    const TRect clip = m_clip.Intersect(UnitRect());
    long long reach = std::max(Pen.Width, 1);
    long long low = (xMajor ? clip.Left : clip.Top) - reach;
    long long high = (xMajor ? clip.Right : clip.Bottom) + reach;
    long long start = xMajor ? x0 : y0;
    int step = xMajor ? sx : sy;
    // The range of steps k whose major coordinate falls in [low, high). With step +1, start 0 and
    // a clip of 10 to 20 at reach 1, k runs from 9 up to 21, then is capped at major, which also
    // leaves out the end point.
    long long first = step > 0 ? low - start : start - high + 1;
    long long last = step > 0 ? high - start : start - low + 1;
    first = std::max(first, 0LL);
    last = std::min(last, major);

    // Dashes apply only to thin pens; wide dashed pens draw solid.
    bool dashed = Pen.Style == TPenStyle::psDash && Pen.Width <= 1;
    if (minor == 0 && !dashed) {
        // Along an axis the pen's squares make one rectangle.
        if (first < last) {
            const long long width = std::max(Pen.Width, 1), half = (width - 1) / 2;
            const long long a = start + step * first, b = start + step * (last - 1);
            // The span runs from the lower to the higher stepped unit, widened by the pen's square
            // on both sides.
            const int lo = int(std::min(a, b) - half), hi = int(std::max(a, b) - half + width);
            const int across = int((xMajor ? y0 : x0) - half);
            const TRect units =
                xMajor ? TRect{lo, across, hi, across + int(width)} : TRect{across, lo, across + int(width), hi};
            FillDevice(DeviceScale::EdgesToPixels(units, Scale()), Pen.Color);
        }
        return;
    }
    for (long long k = first; k < last; ++k) {
        if (dashed && (phase + k) % kDashPeriod >= kDashOn)
            continue;
        // The minor coordinate rounded to the nearest pixel, halves away from the start: the
        // pixels of Bresenham's algorithm, without walking the steps before the clip.
        long long m = (2 * k * minor + major) / (2 * major);
        long long px = xMajor ? x0 + sx * k : x0 + sx * m;
        long long py = xMajor ? y0 + sy * m : y0 + sy * k;
        // The check also covers the minor coordinate, which the range of k does not limit.
        if (px >= clip.Left - reach && px < clip.Right + reach && py >= clip.Top - reach && py < clip.Bottom + reach)
            PlotPen(int(px), int(py));
    }
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) { Draw(x, y, graphic, graphic.Transparent()); }

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
    StretchDraw(rect, graphic, graphic.Transparent());
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic, bool transparent) {
    const TBitmap& source = graphic.AsBitmap();
    // When bitmap and canvas share a non-unit scale, the source's pixels map one to one at the
    // pen's device position, avoiding a resample from the rounding of unit edges.
    if (source.Scale() == Scale() && Scale() != 1.0) {
        const TRect at = ToDevice(Bounds(x, y, 0, 0));
        DrawPixels(Bounds(at.Left, at.Top, source.Width(), source.Height()), source, transparent);
        return;
    }
    // Otherwise the graphic is stretched over its size taken as units.
    StretchDraw(Bounds(x, y, source.Width(), source.Height()), graphic, transparent);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic, bool transparent) {
    if (rect.IsEmpty())
        return;
    DrawPixels(ToDevice(rect), graphic.AsBitmap(), transparent);
}

void TCanvas::DrawPixels(const TRect& dest, const TBitmap& source, bool transparent) {
    if (dest.IsEmpty() || source.Empty())
        return;
    TRect visible = dest.Intersect(DeviceClip());
    if (visible.IsEmpty())
        return;
    // When the graphic is the target itself, read from a snapshot.
    const TBitmap snapshot = &source == &m_target ? source : TBitmap();
    const TBitmap& from = &source == &m_target ? snapshot : source;
    const bool exact = dest.Width() == from.Width() && dest.Height() == from.Height();
    // Away from scale 1, a size mismatch is resampled by area rather than by nearest neighbour.
    if (Scale() != 1.0 && !exact) {
        DrawAreaSampled(m_target, visible, dest, from, transparent);
        return;
    }
    // Only the RGB part is compared, so a transparent key matches whatever the pixel's alpha.
    TPixel key = ColorToPixel(source.TransparentColor()) & 0xFFFFFF;
    std::vector<int> columns = NearestSamples(visible.Left - dest.Left, visible.Width(), dest.Width(), from.Width());
    std::vector<int> rows = NearestSamples(visible.Top - dest.Top, visible.Height(), dest.Height(), from.Height());
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const TPixel* srcRow = from.ScanLine(rows[y - visible.Top]);
        TPixel* dstRow = m_target.ScanLine(y) + visible.Left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            TPixel p = srcRow[columns[i]];
            if (transparent && (p & 0xFFFFFF) == key)
                continue;
            // Non-key pixels are blended over the target, so their alpha takes effect even for
            // opaque-keyed drawing.
            dstRow[i] = BlendOver(p, dstRow[i]);
        }
    }
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    // Only a plain copy is implemented; any other mode throws with the mode in hexadecimal.
    if (CopyMode != SRCCOPY) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "0x%08X", CopyMode);
        throw Exception(std::string("CopyRect: unsupported copy mode ") + mode);
    }
    TRect srcDevice = source.ToDevice(sourceRect);
    TRect dstDevice = ToDevice(dest);
    if (srcDevice.IsEmpty() || dstDevice.IsEmpty())
        return;
    TRect visible = dstDevice.Intersect(DeviceClip());
    if (visible.IsEmpty())
        return;
    // Pixels outside the source bitmap are not copied.
    const TBitmap& from = source.m_target;
    // Equal sizes in pixels copy row by row with no sampling.
    if (srcDevice.Width() == dstDevice.Width() && srcDevice.Height() == dstDevice.Height()) {
        CopyUnscaled(visible, from, visible.Offset(srcDevice.Left - dstDevice.Left, srcDevice.Top - dstDevice.Top));
        return;
    }
    std::vector<int> columns = NearestSamples(visible.Left - dstDevice.Left, visible.Width(), dstDevice.Width(),
                                              srcDevice.Width());
    std::vector<int> rows = NearestSamples(visible.Top - dstDevice.Top, visible.Height(), dstDevice.Height(),
                                           srcDevice.Height());
    // Stretching: the needed source pixels go through a temporary first, so overlapping rectangles of one
    // bitmap copy as if every pixel were read before any was written.
    int width = visible.Width();
    // `present` marks the samples that fell inside the source bitmap. The others leave their
    // destination pixels as they were.
    std::vector<TPixel> block(std::size_t(width) * rows.size());
    std::vector<unsigned char> present(block.size(), 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int sy = srcDevice.Top + rows[r];
        if (sy < 0 || sy >= from.Height())
            continue;
        const TPixel* srcRow = from.ScanLine(sy);
        for (int i = 0; i < width; ++i) {
            int sx = srcDevice.Left + columns[i];
            if (sx < 0 || sx >= from.Width())
                continue;
            block[r * width + i] = srcRow[sx];
            present[r * width + i] = 1;
        }
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        TPixel* dstRow = m_target.ScanLine(visible.Top + int(r)) + visible.Left;
        for (int i = 0; i < width; ++i) {
            if (present[r * width + i])
                dstRow[i] = block[r * width + i];
        }
    }
}

void TCanvas::CopyUnscaled(const TRect& visible, const TBitmap& from, const TRect& sourceArea) {
    // Only the part of the source area inside the bitmap is copied; dx and dy shift it back to its
    // destination.
    TRect readable = sourceArea.Intersect({0, 0, from.Width(), from.Height()});
    if (readable.IsEmpty())
        return;
    int dx = visible.Left - sourceArea.Left, dy = visible.Top - sourceArea.Top;
    int width = readable.Width();
    // Within one bitmap the rows go through a temporary, as overlapping areas must.
    std::vector<TPixel> block;
    // The copy goes through a temporary only when source and target are the same bitmap; otherwise
    // rows are copied directly.
    if (&from == &m_target) {
        block.resize(std::size_t(width) * readable.Height());
        for (int y = readable.Top; y < readable.Bottom; ++y)
            std::copy_n(from.ScanLine(y) + readable.Left, width, block.data() + std::size_t(y - readable.Top) * width);
    }
    for (int y = readable.Top; y < readable.Bottom; ++y) {
        const TPixel* src = block.empty() ? from.ScanLine(y) + readable.Left
                                          : block.data() + std::size_t(y - readable.Top) * width;
        std::copy_n(src, width, m_target.ScanLine(y + dy) + readable.Left + dx);
    }
}
