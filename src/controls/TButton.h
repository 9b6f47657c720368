#pragma once
#include "toolkit/TWinControl.h"

// A push button with a raised face. A click (mouse, Space or Enter while focused) raises OnClick
// and passes ModalResult to its form.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    const char* ClassName() const override { return "TButton"; }

    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult value) { m_modalResult = value; }
    // The default button carries the dark ring that marks the button Enter runs, also while
    // another control has the focus.
    bool Default() const { return m_default; }
    void SetDefault(bool value);
    void DescribeAccessible(TAccessibleInfo& info) const override;

protected:
    void Paint(TCanvas& canvas) override;
    void Click() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TModalResult m_modalResult = mrNone;
    bool m_default = false;
    bool m_pressed = false;   // left button held on it
    bool m_pointerIn = false; // the pointer is over it while held
};
