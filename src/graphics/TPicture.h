#pragma once
#include "graphics/TGraphic.h"

#include <functional>
#include <memory>
#include <string>

class TBitmap;

// Holds one graphic: a bitmap (BMP or PNG decoded) or a JPEG.
class TPicture {
public:
    TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
    ~TPicture();

    TGraphic* Graphic() const { return m_graphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);   // fires OnChange
    // The bitmap of a bitmap graphic, or an empty bitmap for any other graphic or none.
    const TBitmap& Bitmap() const;

    int Width() const;
    int Height() const;
    bool Empty() const;

    // Picks the decoder by the extension (.bmp, .jpg/.jpeg, .png, any case). On failure throws and
    // keeps the previous graphic.
    void LoadFromFile(const std::string& path);
    // The same from bytes in memory (embedded pictures); `name` picks the decoder by its extension
    // and names the picture in error messages.
    void LoadFromMemory(const unsigned char* data, std::size_t size, const std::string& name);
    void Assign(const TPicture* source);   // copy (nullptr clears); fires OnChange
    void Clear();

    std::function<void(TPicture&)> OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> m_graphic;
};
