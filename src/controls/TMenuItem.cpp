/*
 * Keeps a tree of menu items, each parent owning its children, and measures one item for drawing.
 * Add unlinks an item from any former parent first; Remove unlinks without freeing.
 */
#include "controls/TMenuItem.h"

#include "graphics/TFont.h"

#include <algorithm>

namespace {

constexpr int kTextLeft = 18;    // room for a check mark, as the classic menu leaves
constexpr int kTextRight = 16;
constexpr int kSeparatorHeight = 9;

}

TMenuItem::~TMenuItem() {
    if (m_parent)
        m_parent->Remove(this);
    // Each child's destructor calls Remove on this item, which erases it from m_items, so the loop
    // ends once all are freed.
    while (!m_items.empty())
        delete m_items.back();
}

void TMenuItem::Add(TMenuItem* item) {
    if (!item || item->m_parent == this)
        return;
    if (item->m_parent)
        item->m_parent->Remove(item);
    m_items.push_back(item);
    item->m_parent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return;
    m_items.erase(it);
    item->m_parent = nullptr;
}

void TMenuItem::MeasureItem(const TFont& font, int& width, int& height) const {
    if (IsLine()) {
        width = kTextLeft + kTextRight;
        height = kSeparatorHeight;
        return;
    }
    width = kTextLeft + font.TextWidthAccel(m_caption) + kTextRight;
    // A 12-pixel font gives height 20; any font under 10 pixels gets the 18-pixel minimum.
    height = std::max(font.TextHeight() + 8, 18);
}

void TMenuItem::Click() {
    if (OnClick)
        OnClick(this);
}
