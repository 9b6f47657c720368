#pragma once
#include "text/SecretText.h"
#include "toolkit/TControl.h"

#include <vector>

// A control that holds children and can take the keyboard focus. Children are kept in insertion
// order (their painting order); the tab order is a separate list.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    TWinControl* AsWinControl() override { return this; }
    const TWinControl* AsWinControl() const override { return this; }

    int ControlCount() const { return int(m_controls.size()); }
    TControl* Controls(int index) const { return m_controls.at(std::size_t(index)); }
    // The deepest visible child at `point` (own coordinates), or nullptr; disabled children only
    // with `allowDisabled`.
    TControl* ControlAtPos(TPoint point, bool allowDisabled) const;
    bool ContainsControl(const TControl* control) const;

    // Position among the parent's focusable children. While a design is read the value is kept
    // and applied by Loaded, so designs may state tab orders in any sequence.
    int TabOrder() const;
    void SetTabOrder(int value);
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool value) { m_tabStop = value; }

    // Visible and enabled up to a showing form.
    virtual bool CanFocus() const;
    // Makes this the active control of its form (exit handling of the previous one first).
    void SetFocus();
    bool Focused() const;
    // Focusable descendants in tab order (depth first).
    std::vector<TWinControl*> TabOrderList() const;
    // The next (or previous) tab stop after `current` among the descendants, wrapping around.
    TWinControl* FindNextControl(TWinControl* current, bool forward) const;

    void SetColor(TColor value) override;
    // Lays out the aligned children (top, bottom, left, right, client) and anchored ones. Within
    // one alignment children keep the order of their positions; `moved`, the child whose change
    // caused the layout, goes first among those at the same position.
    void Realign(const TControl* moved = nullptr);
    void Loaded() override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    friend class TControl;
    friend class TCustomForm;
    friend class FormInput;

    virtual void DoEnter();
    virtual void DoExit();
    // Key handling raises the events; a handler that sets Key (or key) to 0 consumes it.
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(char& key);
    // Text typed through the platform's text input (input methods), converted to GBK; the
    // default passes each single-byte character to KeyPress. It may be a password.
    virtual void TextInput(const SecretText& gbk);
    // A keyboard lock (Caps Lock) went on or off while this control had the focus.
    virtual void KeyboardLocksChanged() {}
    // Whether the control handles this key itself instead of the form (arrows in an edit).
    virtual bool WantsKey(WORD key) const { return false; }
    // The area the aligned children share; the client rectangle unless overridden.
    virtual TRect AlignRect() const { return ClientRect(); }
    void Resized() override;
    void FontChanged() override;
    void JoinForm(FormSeam* form) override;
    void DestroyControls();

private:
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CollectTabOrder(std::vector<TWinControl*>& list) const;
    void ApplyLoadedTabOrder();

    std::vector<TControl*> m_controls;
    std::vector<TWinControl*> m_tabList;
    bool m_tabStop = false;
    int m_loadedTabOrder = -1;
    bool m_aligning = false;
};
