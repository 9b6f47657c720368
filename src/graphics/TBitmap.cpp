#include "graphics/TBitmap.h"

#include "graphics/DeviceScale.h"
#include "graphics/GraphicFiles.h"
#include "graphics/TCanvas.h"

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TColor fill) { SetSize(width, height, fill); }

TBitmap TBitmap::AtScale(int width, int height, double scale, TColor fill) {
    TBitmap bitmap(DeviceScale::ToPixels(width, scale), DeviceScale::ToPixels(height, scale), fill);
    bitmap.m_scale = scale;
    return bitmap;
}

TBitmap::TBitmap(const TBitmap& other)
    : m_width(other.m_width), m_height(other.m_height), m_transparent(other.m_transparent),
      m_scale(other.m_scale), m_pixels(other.m_pixels) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this == &other)
        return *this;
    m_width = other.m_width;
    m_height = other.m_height;
    m_transparent = other.m_transparent;
    m_scale = other.m_scale;
    m_pixels = other.m_pixels;
    SizeChanged();
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height, TColor fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    std::vector<TPixel> pixels(std::size_t(width) * height, ColorToPixel(fill));
    int keepWidth = std::min(width, m_width);
    int keepHeight = std::min(height, m_height);
    for (int y = 0; y < keepHeight; ++y)
        std::copy_n(ScanLine(y), keepWidth, pixels.data() + std::size_t(y) * width);
    m_pixels = std::move(pixels);
    m_width = width;
    m_height = height;
    SizeChanged();
}

void TBitmap::SetScale(double scale) {
    if (scale == m_scale)
        return;
    m_scale = scale;
    SizeChanged();
}

void TBitmap::Assign(int width, int height, std::vector<TPixel> pixels) {
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    SizeChanged();
}

void TBitmap::SizeChanged() {
    if (m_canvas)
        m_canvas->ResetClip();
}

TColor TBitmap::TransparentColor() const {
    if (m_width <= 0 || m_height <= 0)
        return clWhite;
    return GetPixel(0, m_height - 1);
}

TColor TBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return clBlack;
    return PixelToColor(ScanLine(y)[x]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    ScanLine(y)[x] = ColorToPixel(color);
}

TCanvas& TBitmap::Canvas() {
    if (!m_canvas)
        m_canvas = std::make_unique<TCanvas>(*this);
    return *m_canvas;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const { return std::make_unique<TBitmap>(*this); }

void TBitmap::LoadFromFile(const std::string& path) {
    TPictureFileSource source(path, "BMP");
    LoadFromBmp(source);
}
