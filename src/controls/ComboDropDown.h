#pragma once
#include "toolkit/TCustomForm.h"

class TComboBox;

// The list a drop-down list shows while dropped down: a popup window under the combo box, one
// row per item. Picking a row (click, Enter) ends it with mrOk and Picked() set; Escape or a press
// elsewhere ends it with mrCancel.
class TComboDropDown : public TCustomForm {
public:
    explicit TComboDropDown(TComboBox& combo);
    const char* ClassName() const override { return "TComboDropDown"; }

    int Picked() const { return m_highlight; }
    int RowHeight() const { return m_rowHeight; }
    // The row at a point of the client area, or -1.
    int RowAt(int y) const;

protected:
    void Paint(TCanvas& canvas) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    bool MouseWheel(TShiftState shift, int wheelDelta) override;

private:
    void Highlight(int index);

    TComboBox& m_combo;
    int m_highlight;
    int m_top = 0;       // first row shown
    int m_rows;          // rows shown
    int m_rowHeight = 0;
};
