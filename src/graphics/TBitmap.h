#pragma once
#include "graphics/Color.h"
#include "graphics/TGraphic.h"
#include "graphics/Types.h"

#include <memory>
#include <string>
#include <vector>

class TByteSource;
class TCanvas;
class TPixelMemory;

// 32-bit pixels we own. Transparent colour automatic = the bottom-left pixel.
//
// Its canvas draws in units of Scale() pixels each: 1 for pictures; a form's back buffer, and a
// layer a control draws for it, take the screen's scale.
class TBitmap : public TGraphic {
public:
    TBitmap();
    // With `memory`, the pixels live there whenever it has room (a window's frame, presented
    // without a copy); the memory must outlive the bitmap. Copies keep theirs on the heap.
    TBitmap(int width, int height, TColor fill = clWhite, TPixelMemory* memory = nullptr);
    // A bitmap of width x height units at `scale` pixels per unit.
    static TBitmap AtScale(int width, int height, double scale, TColor fill = clWhite);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() override;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // Resizing keeps the pixels that still fit; new area takes `fill`.
    void SetSize(int width, int height, TColor fill = clWhite);
    double Scale() const { return m_scale; }
    void SetScale(double scale);

    bool Transparent() const override { return m_transparent; }
    void SetTransparent(bool value) override { m_transparent = value; }
    // The bottom-left pixel's colour (clWhite for an empty bitmap).
    TColor TransparentColor() const;

    TColor GetPixel(int x, int y) const;            // out of range: clBlack
    void SetPixel(int x, int y, TColor color);      // out of range: nothing
    TPixel* ScanLine(int y) { return m_data + std::size_t(y) * m_width; }
    const TPixel* ScanLine(int y) const { return m_data + std::size_t(y) * m_width; }
    // Takes decoded pixels (width * height of them, row by row from the top), kept on the heap.
    void Assign(int width, int height, std::vector<TPixel> pixels);

    TCanvas& Canvas();

    const TBitmap& AsBitmap() const override { return *this; }
    std::unique_ptr<TGraphic> Clone() const override;
    // BMP reader: 1, 4, 8, 24 and 32 bits per pixel, bottom-up and top-down.
    void LoadFromFile(const std::string& path) override;
    void LoadFromBmp(TByteSource& source);
    void LoadFromBmpMemory(const unsigned char* data, std::size_t size);
    // Writes a 24-bit BMP (used by the picture generators).
    void SaveToBmpFile(const std::string& path) const;
    void SaveToPngFile(const std::string& path) const;

private:
    void SizeChanged();
    void FreeRoom();

    int m_width = 0;
    int m_height = 0;
    bool m_transparent = false;
    double m_scale = 1.0;
    TPixelMemory* m_memory = nullptr;
    TPixel* m_room = nullptr;          // the pixels, when they live in m_memory
    std::vector<TPixel> m_pixels;      // the pixels, when they live on the heap
    TPixel* m_data = nullptr;          // whichever of the two holds them
    std::unique_ptr<TCanvas> m_canvas;
};
