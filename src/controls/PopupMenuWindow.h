#pragma once
#include "toolkit/TCustomForm.h"

#include <vector>

class TMenuItem;

// The window of a popup menu while it is shown: a raised frame with one row per visible item,
// sized by the items' own measuring. Ends with mrOk and Picked() set when an enabled item is
// clicked or chosen with Enter; Escape or a press elsewhere ends it with mrCancel.
class TPopupMenuWindow : public TCustomForm {
public:
    TPopupMenuWindow(const TMenuItem& root, TPoint at);
    const char* ClassName() const override { return "TPopupMenuWindow"; }

    TMenuItem* Picked() const { return m_highlight >= 0 ? m_items[std::size_t(m_highlight)] : nullptr; }
    // The client rectangle of a row.
    TRect RowRect(int index) const;

protected:
    void Paint(TCanvas& canvas) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void KeyDown(WORD& key, TShiftState shift) override;

private:
    int RowAt(TPoint point) const;
    void Highlight(int index);
    void Step(int direction);

    std::vector<TMenuItem*> m_items;
    std::vector<int> m_heights;
    int m_highlight = -1;
};
