#pragma once
#include "graphics/TBitmap.h"
#include "toolkit/TComponent.h"

#include <vector>

class TCanvas;

// Images of one size. Controls only refer to a list; its owner frees it.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner) : TComponent(owner) {}
    const char* ClassName() const override { return "TImageList"; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Changing the size empties the list.
    void SetWidth(int value);
    void SetHeight(int value);
    int Count() const { return int(m_images.size()); }

    // Adds the bitmap cut into Width-wide images from the left (one image when narrower); returns
    // the index of the first. An empty bitmap adds nothing and returns -1.
    int Add(const TBitmap& image);
    void Clear() { m_images.clear(); }
    // Draws image `index` at (x, y); transparent images leave their transparent colour out.
    // An index out of range draws nothing.
    void Draw(TCanvas& canvas, int x, int y, int index) const;
    // Copies image `index` into `target` (Width x Height). Out of range throws Exception.
    void GetBitmap(int index, TBitmap& target) const;

private:
    int m_width = 16;
    int m_height = 16;
    std::vector<TBitmap> m_images;
};
