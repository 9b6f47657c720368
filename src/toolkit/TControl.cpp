/*
 * Implements the base control: geometry, parent links, the inherited font, color and hint, anchors
 * and alignment, visibility and paint requests. Every bounds change runs through ApplyBounds,
 * which applies AutoSize and OnCanResize before storing the bounds, then invalidates and raises
 * Resized and OnResize, stopping if a handler destroys the control. Coordinates are built by
 * walking the parent chain, and painting is only requested of the owning form by marking a
 * rectangle of its buffer.
 */
#include "toolkit/TControl.h"

#include "text/Exception.h"
#include "toolkit/AccessibleEvents.h"
#include "toolkit/TContextMenu.h"
#include "toolkit/TControlAccessible.h"
#include "toolkit/TWinControl.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {
    // Any font change not caused by copying the parent's font stops following the parent; either
    // way, size and paint are updated.
    m_font.OnChange = [this](TFont&) {
        if (!m_applyingParentFont)
            m_parentFont = false;
        FontChanged();
    };
}

TControl::~TControl() {
    // Marked destroyed before the parent unlinks it, so references to it already read nullptr
    // during the removal.
    Destroying();
    if (m_parent)
        m_parent->RemoveControl(this);
}

TControlAccessible& TControl::AccessibleObject() const {
    if (!m_accessible)
        m_accessible = std::make_unique<TControlAccessible>(const_cast<TControl&>(*this));
    return *m_accessible;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == m_parent)
        return;
    if (parent == this)
        throw Exception("A control cannot be its own parent");
    if (m_parent)
        m_parent->RemoveControl(this);
    // A new parent hands down its font and color where they are followed, resets the anchor gaps
    // against its client area, and realigns the control if it is aligned.
    if (parent) {
        parent->InsertControl(this);
        ApplyParentFont();
        ParentColorChanged();
        RememberAnchorGaps();
        if (m_align != alNone)
            parent->Realign();
        Invalidate();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    ApplyBounds(left, top, width, height, false);
}

void TControl::SetBoundsFromLayout(int left, int top, int width, int height) {
    ApplyBounds(left, top, width, height, true);
}

void TControl::ApplyBounds(int left, int top, int width, int height, bool fromLayout) {
    // Negative sizes clamp to 0; AutoSize may then propose its own size, which is clamped too.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // While a design is read, sizes are taken as stored; the reader applies AutoSize at the end.
    if (m_autoSize && !ComponentState().Contains(csLoading)) {
        int w = width, h = height;
        if (CanAutoSize(w, h)) {
            width = std::max(w, 0);
            height = std::max(h, 0);
        }
    }
    // OnCanResize may adjust the proposed size or refuse it, which keeps the current size; a pure
    // move is not asked.
    if ((width != m_width || height != m_height) && !CanResize(width, height)) {
        width = m_width;
        height = m_height;
    }
    const bool moved = left != m_left || top != m_top;
    const bool sized = width != m_width || height != m_height;
    // Unchanged bounds from a caller still re-measure the anchor gaps against the parent's current
    // client area.
    if (!moved && !sized) {
        if (!fromLayout)
            RememberAnchorGaps();
        return;
    }
    // The old area is invalidated before the new bounds are stored and the new area after, so both
    // get repainted.
    Invalidate();
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    // Bounds set by layout keep the remembered gaps and trigger no realign of the parent.
    if (!fromLayout) {
        RememberAnchorGaps();
        if (m_parent && m_align != alNone)
            m_parent->Realign(this);
    }
    // Resized and OnResize may destroy the control; the tracker stops the method before it touches
    // the control again.
    TComponentTracker alive(this);
    if (sized) {
        Resized();
        if (!alive.Alive())
            return;
        if (OnResize)
            OnResize(this);
        if (!alive.Alive())
            return;
    }
    Invalidate();
}

void TControl::Resized() {}

bool TControl::CanResize(int& newWidth, int& newHeight) {
    bool resize = true;
    if (OnCanResize)
        OnCanResize(this, newWidth, newHeight, resize);
    return resize;
}

void TControl::RememberAnchorGaps() {
    if (!m_parent)
        return;
    const TRect client = m_parent->ClientRect();
    // The gaps are measured from the client's right and bottom edges: for example, client Right
    // 200, left 50 and width 100 give a right gap of 50.
    m_anchorRightGap = client.Right - (m_left + m_width);
    m_anchorBottomGap = client.Bottom - (m_top + m_height);
}

void TControl::ApplyAnchors(int parentRight, int parentBottom) {
    // Aligned controls are placed by their alignment, not by anchors.
    if (m_align != alNone)
        return;
    int left = m_left, top = m_top, width = m_width, height = m_height;
    // With both left and right anchors the width stretches; with the right anchor only, the
    // control moves. For example, parent right 300, gap 50 and left 50 give a width of 200.
    if (m_anchors.Contains(akRight)) {
        if (m_anchors.Contains(akLeft))
            width = parentRight - m_anchorRightGap - left;
        else
            left = parentRight - m_anchorRightGap - width;
    }
    if (m_anchors.Contains(akBottom)) {
        if (m_anchors.Contains(akTop))
            height = parentBottom - m_anchorBottomGap - top;
        else
            top = parentBottom - m_anchorBottomGap - height;
    }
    // Set from layout, so the gaps stay as they were remembered.
    SetBoundsFromLayout(left, top, width, height);
}

TPoint TControl::ClientOrigin() const {
    if (!m_parent)
        return {m_left, m_top};
    const TPoint p = m_parent->ClientOrigin();
    return {p.X + m_left, p.Y + m_top};
}

TPoint TControl::ClientToScreen(TPoint point) const {
    const TPoint o = ClientOrigin();
    return {point.X + o.X, point.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint point) const {
    const TPoint o = ClientOrigin();
    return {point.X - o.X, point.Y - o.Y};
}

void TControl::SetAlign(TAlign value) {
    if (value == m_align)
        return;
    m_align = value;
    if (m_parent) {
        // Returning to no alignment measures the gaps at the current position, so the anchors
        // continue from there.
        if (value == alNone)
            RememberAnchorGaps();
        m_parent->Realign(this);
    }
}

void TControl::SetAnchors(TAnchors value) {
    m_anchors = value;
    RememberAnchorGaps();
}

void TControl::SetAutoSize(bool value) {
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    AdjustSize();
}

void TControl::AdjustSize() {
    // Re-applying the current bounds lets CanAutoSize propose a new size.
    if (m_autoSize)
        ApplyBounds(m_left, m_top, m_width, m_height, false);
}

void TControl::SetVisible(bool value) {
    if (value == m_visible)
        return;
    // Hiding invalidates while the control is still visible, since Invalidate does nothing for
    // hidden controls, and tells the form.
    if (!value) {
        Invalidate();
        if (m_form)
            m_form->ControlHidden(this);
    }
    m_visible = value;
    VisibleChanged();
}

void TControl::VisibleChanged() {
    if (m_parent && m_align != alNone)
        m_parent->Realign(this);
    Invalidate();
}

bool TControl::Showing() const {
    // Showing only when this control and every ancestor are visible and the form's window is
    // showing.
    for (const TControl* c = this; c; c = c->m_parent)
        if (!c->m_visible)
            return false;
    return m_form && m_form->WindowShowing();
}

void TControl::SetEnabled(bool value) {
    if (value == m_enabled)
        return;
    m_enabled = value;
    EnabledChanged();
}

void TControl::SetCaption(const AnsiString& value) {
    if (value == m_caption)
        return;
    m_caption = value;
    TextChanged();
    AccessibleNameChanged(*this);
}

void TControl::SetParentFont(bool value) {
    m_parentFont = value;
    if (value)
        ApplyParentFont();
}

void TControl::ApplyParentFont() {
    if (!m_parentFont || !m_parent)
        return;
    // The flag keeps the font's OnChange handler from clearing ParentFont during the copy.
    m_applyingParentFont = true;
    m_font.Assign(m_parent->Font());
    m_applyingParentFont = false;
}

void TControl::ParentFontChanged() {
    ApplyParentFont();
}

void TControl::FontChanged() {
    AdjustSize();
    Invalidate();
}

void TControl::SetColor(TColor value) {
    // An explicit color stops following the parent, even one equal to the current color.
    m_parentColor = false;
    if (value == m_color)
        return;
    m_color = value;
    Invalidate();
}

void TControl::SetParentColor(bool value) {
    m_parentColor = value;
    ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (m_parentColor && m_parent && m_parent->Color() != m_color) {
        m_color = m_parent->Color();
        Invalidate();
    }
}

void TControl::SetCursor(TCursor value) {
    if (value == m_cursor)
        return;
    m_cursor = value;
    if (m_form)
        m_form->ControlCursorChanged(this);
}

void TControl::SetShowHint(bool value) {
    m_showHint = value;
    m_parentShowHint = false;
}

void TControl::SetParentShowHint(bool value) {
    m_parentShowHint = value;
    if (value && m_parent)
        m_showHint = m_parent->ShowHint();
}

void TControl::SetPopupMenu(TContextMenu* menu) { m_popupMenu = menu; }

TPoint TControl::BufferOrigin() const {
    // Buffer coordinates are relative to the root control, and each level adds its own left and
    // top.
    if (!m_parent)
        return {0, 0};
    const TPoint p = m_parent->BufferOrigin();
    return {p.X + m_left, p.Y + m_top};
}

TRect TControl::VisibleBufferRect() const {
    const TPoint origin = BufferOrigin();
    const TRect own = ::Bounds(origin.X, origin.Y, m_width, m_height);
    // Clipped in turn by each ancestor's visible rectangle.
    return m_parent ? own.Intersect(m_parent->VisibleBufferRect()) : own;
}

void TControl::Invalidate() {
    // A parentless control marks its whole size from 0,0; nothing happens while the control is
    // hidden or has no form.
    if (m_visible && m_form)
        m_form->InvalidateBufferRect(m_parent ? VisibleBufferRect() : TRect{0, 0, m_width, m_height});
}

void TControl::Update() {
    if (m_form)
        m_form->PaintPending();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

std::intptr_t TControl::Perform(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    // The base control handles no message and answers 0.
    return 0;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseEnter() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}
