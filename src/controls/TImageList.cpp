/*
 * Keeps equal-sized bitmaps in a vector: Add cuts a strip into cells, and Draw and GetBitmap read
 * the cells by index.
 */
#include "controls/TImageList.h"

#include "graphics/TCanvas.h"
#include "text/Exception.h"

void TImageList::SetWidth(int value) {
    // Non-positive or unchanged sizes are ignored; stored images have the old size, so a change
    // drops them.
    if (value <= 0 || value == m_width)
        return;
    m_width = value;
    m_images.clear();
}

void TImageList::SetHeight(int value) {
    if (value <= 0 || value == m_height)
        return;
    m_height = value;
    m_images.clear();
}

int TImageList::Add(const TBitmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0)
        return -1;
    const int first = Count();
    // Integer division drops a partial cell at the right: a 40-pixel strip with Width 16 gives 2
    // images and loses 8 columns. A narrower strip gives one cell.
    const int pieces = std::max(image.Width() / m_width, 1);
    for (int piece = 0; piece < pieces; ++piece) {
        TBitmap cell(m_width, m_height, image.TransparentColor());
        cell.Canvas().CopyRect({0, 0, m_width, m_height}, const_cast<TBitmap&>(image).Canvas(),
                               ::Bounds(piece * m_width, 0, m_width, m_height));
        cell.SetTransparent(image.Transparent());
        m_images.push_back(std::move(cell));
    }
    return first;
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count())
        return;
    canvas.Draw(x, y, m_images[std::size_t(index)]);
}

void TImageList::GetBitmap(int index, TBitmap& target) const {
    if (index < 0 || index >= Count())
        throw Exception("Invalid image list index (" + std::to_string(index) + ")");
    target = m_images[std::size_t(index)];
}
