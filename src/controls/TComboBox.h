#pragma once
#include "toolkit/TStrings.h"
#include "toolkit/TWinControl.h"

#include <algorithm>

// The drop-down list style: the user picks one of Items and cannot type. Its height follows
// ItemHeight. Up/Down/Home/End and the wheel change the selection; a click, Alt+Down or F4 drop
// the list down in a popup window.
enum TComboBoxStyle { csDropDownList };

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    const char* ClassName() const override { return "TComboBox"; }

    TStrings& Items() { return m_items; }
    const TStrings& Items() const { return m_items; }
    void SetItems(const TStrings& items) { m_items.Assign(items); }
    // -1 = none; other values out of range throw Exception. Setting it raises no OnChange.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int value);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int value);
    int DropDownCount() const { return m_dropDownCount; }
    void SetDropDownCount(int value) { m_dropDownCount = std::max(value, 1); }
    TComboBoxStyle Style() const { return csDropDownList; }
    void SetStyle(TComboBoxStyle) {}
    // The selected item's text, or empty.
    AnsiString Text() const;
    // Shows the list below the control (above when there is no room) until an item is picked
    // or the list is dismissed.
    void DropDown();

    void SetBounds(int left, int top, int width, int height) override;
    void DescribeAccessible(TAccessibleInfo& info) const override;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

protected:
    void Paint(TCanvas& canvas) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    bool WantsKey(WORD key) const override;
    bool MouseWheel(TShiftState shift, int wheelDelta) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // Selects an item as the user does: OnChange when the index changed.
    void Select(int index);

    TStrings m_items;
    int m_itemIndex = -1;
    int m_itemHeight = 16;
    int m_dropDownCount = 8;
    bool m_droppedDown = false;
};
