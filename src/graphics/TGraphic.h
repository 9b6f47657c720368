#pragma once
#include <memory>
#include <string>

class TBitmap;
class TCanvas;
struct TRect;

// A picture format. Every graphic can present itself as a bitmap for drawing.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    virtual bool Transparent() const = 0;
    virtual void SetTransparent(bool value) = 0;
    // The pixels to draw; never null.
    virtual const TBitmap& AsBitmap() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // Replaces the content from a file; on failure throws and keeps the previous content.
    virtual void LoadFromFile(const std::string& path) = 0;
};
