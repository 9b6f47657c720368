/*
 * Keeps a bitmap's pixels either in a block from a TPixelMemory or in a heap vector. m_data always
 * points at whichever holds them, so ScanLine, the canvas and the codecs read them one way.
 * SetSize and Assign replace the storage, release any old block through FreeRoom, and tell an
 * attached canvas to reset its origin and clip. Copies always keep their pixels on the heap.
 */
#include "graphics/TBitmap.h"

#include "graphics/DeviceScale.h"
#include "graphics/GraphicFiles.h"
#include "graphics/TCanvas.h"
#include "graphics/TPixelMemory.h"

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TColor fill, TPixelMemory* memory) : m_memory(memory) {
    SetSize(width, height, fill);
}

TBitmap TBitmap::AtScale(int width, int height, double scale, TColor fill) {
    TBitmap bitmap(DeviceScale::ToPixels(width, scale), DeviceScale::ToPixels(height, scale), fill);
    bitmap.m_scale = scale;
    return bitmap;
}

// Copies through m_data, so this works wherever the other's pixels live. It depends on m_pixels
// being declared before m_data, which then points into the new vector.
TBitmap::TBitmap(const TBitmap& other)
    : m_width(other.m_width), m_height(other.m_height), m_transparent(other.m_transparent),
      m_scale(other.m_scale),
      m_pixels(other.m_data, other.m_data + std::size_t(other.m_width) * other.m_height),
      m_data(m_pixels.data()) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this == &other)
        return *this;
    std::vector<TPixel> pixels(other.m_data, other.m_data + std::size_t(other.m_width) * other.m_height);
    m_transparent = other.m_transparent;
    m_scale = other.m_scale;
    // Assign frees any memory block this bitmap held, since the copied pixels go on the heap.
    Assign(other.m_width, other.m_height, std::move(pixels));
    return *this;
}

TBitmap::~TBitmap() { FreeRoom(); }

void TBitmap::FreeRoom() {
    if (m_room)
        m_memory->Free(m_room);
    m_room = nullptr;
}

void TBitmap::SetSize(int width, int height, TColor fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    const std::size_t count = std::size_t(width) * height;
    // An empty bitmap never asks the memory for room. When the memory has none, the pixels fall
    // back to the heap vector.
    TPixel* room = m_memory && count ? m_memory->Allocate(width, height) : nullptr;
    std::vector<TPixel> heap(room ? 0 : count);
    TPixel* pixels = room ? room : heap.data();
    // The new area is filled, then the overlap is copied from the top-left. Resizing 4x3 to 2x5
    // keeps the 2x3 block, and rows 3 and 4 take `fill`.
    std::fill_n(pixels, count, ColorToPixel(fill));
    const int keepWidth = std::min(width, m_width);
    const int keepHeight = std::min(height, m_height);
    for (int y = 0; y < keepHeight; ++y)
        std::copy_n(ScanLine(y), keepWidth, pixels + std::size_t(y) * width);
    // The old block is freed only after the copy, since ScanLine still reads the old pixels until
    // m_data moves.
    FreeRoom();
    m_room = room;
    // Moving the vector keeps its buffer, so `pixels` still points at the heap data.
    m_pixels = std::move(heap);
    m_data = pixels;
    m_width = width;
    m_height = height;
    // A canvas's clip is kept in units of the old size, so it must be recomputed.
    SizeChanged();
}

void TBitmap::SetScale(double scale) {
    if (scale == m_scale)
        return;
    m_scale = scale;
    SizeChanged();
}

void TBitmap::Assign(int width, int height, std::vector<TPixel> pixels) {
    FreeRoom();
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    m_data = m_pixels.data();
    SizeChanged();
}

void TBitmap::SizeChanged() {
    if (m_canvas)
        m_canvas->ResetClip();
}

TColor TBitmap::TransparentColor() const {
    if (m_width <= 0 || m_height <= 0)
        return clWhite;
    // The bottom-left pixel, since row 0 is the top.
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
