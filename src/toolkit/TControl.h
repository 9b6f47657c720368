#pragma once
#include "graphics/Color.h"
#include "graphics/TFont.h"
#include "graphics/Types.h"
#include "toolkit/ControlTypes.h"
#include "toolkit/Events.h"
#include "toolkit/FormSeam.h"
#include "toolkit/TComponent.h"
#include "toolkit/TComponentRef.h"

#include <cstdint>
#include <memory>

class TCanvas;
class TCustomForm;
class TContextMenu;
class TWinControl;
class TControlAccessible;
struct TAccessibleInfo;

// A visible element: bounds relative to its parent, alignment and anchors, font, colour, cursor
// and mouse events. Only forms and popups are native windows; every control paints into its
// form's back buffer.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return m_parent; }
    virtual void SetParent(TWinControl* parent);
    // The form the control lies on (the form itself for a form), or nullptr.
    TCustomForm* Form() const { return m_form ? &m_form->SeamForm() : nullptr; }

    // The type questions the toolkit asks: the control as a form or a window control, or nullptr.
    TControl* AsControl() override { return this; }
    virtual TCustomForm* AsForm() { return nullptr; }
    virtual const TCustomForm* AsForm() const { return nullptr; }
    virtual TWinControl* AsWinControl() { return nullptr; }
    virtual const TWinControl* AsWinControl() const { return nullptr; }

    // Position and size. A size change is first offered to CanResize (and OnCanResize).
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int value) { SetBounds(value, m_top, m_width, m_height); }
    void SetTop(int value) { SetBounds(m_left, value, m_width, m_height); }
    void SetWidth(int value) { SetBounds(m_left, m_top, value, m_height); }
    void SetHeight(int value) { SetBounds(m_left, m_top, m_width, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return ::Bounds(m_left, m_top, m_width, m_height); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

    // The area children are laid out in, in the control's own coordinates.
    virtual TRect ClientRect() const { return {0, 0, m_width, m_height}; }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int value) { SetWidth(value); }
    virtual void SetClientHeight(int value) { SetHeight(value); }
    // The screen position of the control's (0, 0).
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors value);

    bool AutoSize() const { return m_autoSize; }
    virtual void SetAutoSize(bool value);
    // Answers the auto-size query: may change the proposed size; false keeps the current size.
    virtual bool CanAutoSize(int& newWidth, int& newHeight) { return true; }
    // Applies AutoSize now (after a change of what the size depends on).
    void AdjustSize();
    // Raises OnCanResize; false refuses the size change.
    virtual bool CanResize(int& newWidth, int& newHeight);

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all parents up to a form that is on screen.
    bool Showing() const;

    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool value);

    const AnsiString& Caption() const { return m_caption; }
    void SetCaption(const AnsiString& value);

    // The font; changing it (Font().SetName(...)) clears ParentFont and calls FontChanged.
    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }
    void SetFont(const TFont& value) { m_font.Assign(value); }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool value);
    TColor Color() const { return m_color; }
    virtual void SetColor(TColor value);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool value);

    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor value);
    const AnsiString& Hint() const { return m_hint; }
    void SetHint(const AnsiString& value) { m_hint = value; }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool value);
    // None once the menu's destruction begins.
    TContextMenu* PopupMenu() const { return m_popupMenu.Get(); }
    void SetPopupMenu(TContextMenu* menu);

    TControlStyle ControlStyle() const { return m_controlStyle; }
    void SetControlStyle(TControlStyle value) { m_controlStyle = value; }

    // Marks the control for painting at the next paint cycle.
    void Invalidate();
    // Carries out pending painting of the control's form now and presents it.
    void Update();
    // Invalidate then Update: the control is redrawn and on screen when this returns.
    void Repaint();

    // The control as assistive technologies see it, made on first use.
    TControlAccessible& AccessibleObject() const;
    // Describes the control to assistive technologies. The default leaves it out of the tree, its
    // children taking its place.
    virtual void DescribeAccessible(TAccessibleInfo& info) const {}

    // Window messages; the toolkit understands WM_SYSCOMMAND/SC_MOVE on forms only.
    virtual std::intptr_t Perform(unsigned message, std::intptr_t wParam, std::intptr_t lParam);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TCanResizeEvent OnCanResize;

protected:
    friend class TCustomForm;
    friend class TWinControl;
    friend class TControlAccessible;   // clicks as the default action
    friend class FormInput;
    friend class FormPainter;

    // Raised by the form's input routing; X and Y are in the control's coordinates.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    virtual void MouseEnter();
    virtual void MouseLeave();
    // The wheel, delivered to the focused control; true when handled.
    virtual bool MouseWheel(TShiftState shift, int wheelDelta) { return false; }

    // Draws the control during its form's paint. The canvas has its origin at the control's
    // (0, 0), its clip at the part being painted, the control's font and colour; what the control
    // changes on it is undone after. The default draws nothing.
    virtual void Paint(TCanvas& canvas) {}
    virtual void FontChanged();
    virtual void TextChanged() { Invalidate(); }
    virtual void VisibleChanged();
    virtual void EnabledChanged() { Invalidate(); }
    // After the bounds changed (the parent is already re-laid out).
    virtual void Resized();
    // The parent's font or colour changed; copies them when ParentFont / ParentColor.
    virtual void ParentFontChanged();
    void ParentColorChanged();

    // Sets the bounds without anchoring bookkeeping (used by alignment and anchors).
    void SetBoundsFromLayout(int left, int top, int width, int height);
    // Where the control's (0, 0) lies in its form's back buffer, and its visible part there.
    virtual TPoint BufferOrigin() const;
    virtual TRect VisibleBufferRect() const;
    // Sets the form of the control and of everything inside it.
    virtual void JoinForm(FormSeam* form) { m_form = form; }

private:
    void ApplyBounds(int left, int top, int width, int height, bool fromLayout);
    void RememberAnchorGaps();
    void ApplyAnchors(int parentWidth, int parentHeight);
    void ApplyParentFont();

    TWinControl* m_parent = nullptr;
    FormSeam* m_form = nullptr;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    // Distances to the parent's client right and bottom edges, for akRight / akBottom.
    int m_anchorRightGap = 0, m_anchorBottomGap = 0;
    TAlign m_align = alNone;
    TAnchors m_anchors{akLeft, akTop};
    bool m_autoSize = false;
    bool m_visible = true;
    bool m_enabled = true;
    AnsiString m_caption;
    TFont m_font;
    bool m_parentFont = true;
    bool m_applyingParentFont = false;
    TColor m_color = clBtnFace;
    bool m_parentColor = false;
    TCursor m_cursor = crDefault;
    AnsiString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    TComponentRef<TContextMenu> m_popupMenu;
    TControlStyle m_controlStyle{csCaptureMouse, csClickEvents};
    mutable std::unique_ptr<TControlAccessible> m_accessible;
};
