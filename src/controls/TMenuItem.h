#pragma once
#include "toolkit/Events.h"
#include "toolkit/TComponent.h"

#include <vector>

class TFont;

// One entry of a popup menu. A caption of "-" is a separator. Items it holds are owned by it.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    ~TMenuItem() override;
    const char* ClassName() const override { return "TMenuItem"; }

    const AnsiString& Caption() const { return m_caption; }
    void SetCaption(const AnsiString& value) { m_caption = value; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }
    bool IsLine() const { return m_caption == "-"; }

    int Count() const { return int(m_items.size()); }
    TMenuItem* Items(int index) const { return m_items.at(std::size_t(index)); }
    // Takes the item into this one (and frees it with this one).
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const { return m_parent; }

    // The size the item takes in a menu drawn with this font.
    void MeasureItem(const TFont& font, int& width, int& height) const;
    // Raises OnClick.
    void Click();

    TNotifyEvent OnClick;

private:
    AnsiString m_caption;
    bool m_enabled = true;
    bool m_visible = true;
    std::vector<TMenuItem*> m_items;
    TMenuItem* m_parent = nullptr;
};
