#pragma once
#include "graphics/ByteSource.h"
#include "graphics/TBitmap.h"

// A JPEG picture, decoded through libjpeg into a bitmap at load time.
class TJPEGImage : public TGraphic {
public:
    int Width() const override { return m_bitmap.Width(); }
    int Height() const override { return m_bitmap.Height(); }
    bool Transparent() const override { return m_bitmap.Transparent(); }
    void SetTransparent(bool value) override { m_bitmap.SetTransparent(value); }
    const TBitmap& AsBitmap() const override { return m_bitmap; }
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
    void LoadFromFile(const std::string& path) override;
    void LoadFromMemory(const unsigned char* data, std::size_t size, const std::string& name);
    // Decodes as the bytes come; `name` names the picture in errors.
    void Load(TByteSource& source, const std::string& name);
    // Writes the picture as a JPEG of the given quality (used by the picture generators).
    static void SaveBitmapToJpegFile(const TBitmap& bitmap, const std::string& path, int quality = 92);

private:
    TBitmap m_bitmap;
};
