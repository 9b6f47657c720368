/*
 * Keeps a control's children in two lists: m_controls in insertion order for painting, hit testing
 * and layout, and m_tabList of windowed children for keyboard order. InsertControl and
 * RemoveControl keep both lists, the child's parent and its form link in step. Realign lays out
 * aligned children edge by edge, then applies anchors; tab orders set while loading are stored and
 * sorted into place by Loaded. Focus goes through the form the control has joined, and key events
 * are handed to the handlers.
 */
#include "toolkit/TWinControl.h"

#include "text/Exception.h"
#include "toolkit/KeyPresses.h"

#include <algorithm>
#include <iterator>

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    Destroying();
    DestroyControls();
}

void TWinControl::DestroyControls() {
    // The loop relies on each child's destruction taking it out of m_controls; freeing from the
    // back matches RemoveControl's search from the end.
    while (!m_controls.empty())
        delete m_controls.back();
}

void TWinControl::InsertControl(TControl* control) {
    m_controls.push_back(control);
    control->m_parent = this;
    // Only windowed children join the tab list.
    if (TWinControl* win = control->AsWinControl())
        m_tabList.push_back(win);
    // The child, and through JoinForm its own children, take this control's form link, which is
    // null while this control has joined no form.
    control->JoinForm(m_form);
}

void TWinControl::JoinForm(FormSeam* form) {
    TControl::JoinForm(form);
    for (TControl* c : m_controls)
        c->JoinForm(form);
}

void TWinControl::RemoveControl(TControl* control) {
    // From the end: a parent frees its controls last first.
    const auto found = std::find(m_controls.rbegin(), m_controls.rend(), control);
    if (found == m_controls.rend())
        return;
    // std::next(found).base() turns the reverse iterator into the forward one at the same element.
    const auto it = std::next(found).base();
    // Invalidate and ControlHidden run while the child is still listed and linked to this parent
    // and the form.
    control->Invalidate();
    if (m_form)
        m_form->ControlHidden(control);
    m_controls.erase(it);
    if (const auto tab = std::find(m_tabList.rbegin(), m_tabList.rend(), control); tab != m_tabList.rend())
        m_tabList.erase(std::next(tab).base());
    control->m_parent = nullptr;
    control->JoinForm(nullptr);
    // No relayout happens while this control is being destroyed and its other children are going
    // too.
    if (control->Align() != alNone && !ComponentState().Contains(csDestroying))
        Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // Walks up through Parent starting at control itself, so a control counts as containing
    // itself.
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint point, bool allowDisabled) const {
    // Each pass runs from the last inserted child to the first, so the child painted on top wins;
    // windowed children are tried before graphic ones, which paint below them.
    auto hit = [&](bool windowed) -> TControl* {
        for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
            TControl* c = *it;
            TWinControl* win = c->AsWinControl();
            if ((win != nullptr) != windowed || !c->Visible())
                continue;
            if (!c->BoundsRect().Contains(point))
                continue;
            if (!c->Enabled() && !allowDisabled)
                continue;
            if (win) {
                // The point moves into the child's coordinates: (50, 30) in a child at Left 10,
                // Top 20 becomes (40, 10); an empty spot in the child returns the child itself.
                if (TControl* inner = win->ControlAtPos({point.X - c->Left(), point.Y - c->Top()}, allowDisabled))
                    return inner;
            }
            return c;
        }
        return nullptr;
    };
    if (TControl* c = hit(true))
        return c;
    return hit(false);
}

int TWinControl::TabOrder() const {
    // While loading, a stored value is reported back before Loaded has placed the control.
    if (ComponentState().Contains(csLoading) && m_loadedTabOrder >= 0)
        return m_loadedTabOrder;
    TWinControl* parent = Parent();
    if (!parent)
        return -1;
    auto& list = parent->m_tabList;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    if (ComponentState().Contains(csLoading)) {
        m_loadedTabOrder = value;
        return;
    }
    TWinControl* parent = Parent();
    if (!parent)
        return;
    auto& list = parent->m_tabList;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Out-of-range values land at an end: with three other controls listed, -5 gives index 0 and
    // 10 gives 3, the last place.
    const int index = std::clamp(value, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void TWinControl::ApplyLoadedTabOrder() {
    // Example: tab list A, B, C with stored orders 2, none, 0 gets keys 2, 1, 0 and sorts to C, B,
    // A; stable_sort keeps equal keys in list order, and each stored order resets to -1 so
    // TabOrder reads the list afterwards.
    std::vector<std::pair<int, TWinControl*>> keyed;
    for (std::size_t i = 0; i < m_tabList.size(); ++i) {
        TWinControl* c = m_tabList[i];
        keyed.emplace_back(c->m_loadedTabOrder >= 0 ? c->m_loadedTabOrder : int(i), c);
        c->m_loadedTabOrder = -1;
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        m_tabList[i] = keyed[i].second;
}

void TWinControl::Loaded() {
    TControl::Loaded();
    ApplyLoadedTabOrder();
    // Tab order is settled first; Realign then lays out the children of the whole loaded design.
    Realign();
}

bool TWinControl::CanFocus() const {
    // Every ancestor up to the top must be visible and enabled, and the control must have joined a
    // form.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return m_form != nullptr;
}

void TWinControl::SetFocus() {
    if (!m_form || !CanFocus())
        throw Exception("Cannot focus a disabled or invisible window");
    m_form->SetActiveControl(AsForm() ? nullptr : this);
}

bool TWinControl::Focused() const {
    return m_form && m_form->ActiveControl() == this;
}

void TWinControl::CollectTabOrder(std::vector<TWinControl*>& list) const {
    // A hidden or disabled child is skipped with its whole subtree; a child without TabStop still
    // lends its descendants, so a panel's edits are reached though the panel is not.
    for (TWinControl* c : m_tabList) {
        if (!c->Visible() || !c->Enabled())
            continue;
        if (c->TabStop())
            list.push_back(c);
        c->CollectTabOrder(list);
    }
}

std::vector<TWinControl*> TWinControl::TabOrderList() const {
    std::vector<TWinControl*> list;
    CollectTabOrder(list);
    return list;
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward) const {
    const std::vector<TWinControl*> list = TabOrderList();
    if (list.empty())
        return nullptr;
    // A null or unlisted current starts at the first stop going forward or the last going back.
    auto it = std::find(list.begin(), list.end(), current);
    if (it == list.end())
        return forward ? list.front() : list.back();
    const std::size_t i = std::size_t(it - list.begin());
    const std::size_t n = list.size();
    // Adding n before subtracting keeps the unsigned index from wrapping: with n = 4, back from 0
    // gives 3 and forward from 3 gives 0.
    return list[forward ? (i + 1) % n : (i + n - 1) % n];
}

void TWinControl::Realign(const TControl* moved) {
    // A nested call made while children are being placed returns at once and lays nothing out.
    if (m_aligning)
        return;
    m_aligning = true;
    // r shrinks as each edge group takes its strip, and client children share what remains.
    TRect r = AlignRect();
    auto group = [&](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : m_controls)
            if (c->Visible() && c->Align() == align)
                list.push_back(c);
        return list;
    };
    auto byKey = [moved](std::vector<TControl*> list, auto key) {
        std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) {
            // Ties on the key put moved first, so of two top-aligned children both at Top 0 the
            // moved one is placed above.
            return key(a) != key(b) ? key(a) < key(b) : (a == moved && b != moved);
        });
        return list;
    };
    // Example: AlignRect 0,0,200,100 with top children of height 20 and 30 places them at Top 0
    // and 20, leaving r.Top at 50 for the later groups.
    for (TControl* c : byKey(group(alTop), [](TControl* c) { return c->Top(); })) {
        // std::max keeps sizes from going negative once earlier groups have used up r.
        c->SetBoundsFromLayout(r.Left, r.Top, std::max(r.Width(), 0), c->Height());
        r.Top += c->Height();
    }
    // Bottom children sort by negated bottom edge, so the lowest one is placed against the bottom
    // first.
    for (TControl* c : byKey(group(alBottom), [](TControl* c) { return -(c->Top() + c->Height()); })) {
        c->SetBoundsFromLayout(r.Left, r.Bottom - c->Height(), std::max(r.Width(), 0), c->Height());
        r.Bottom -= c->Height();
    }
    for (TControl* c : byKey(group(alLeft), [](TControl* c) { return c->Left(); })) {
        c->SetBoundsFromLayout(r.Left, r.Top, c->Width(), std::max(r.Height(), 0));
        r.Left += c->Width();
    }
    for (TControl* c : byKey(group(alRight), [](TControl* c) { return -(c->Left() + c->Width()); })) {
        c->SetBoundsFromLayout(r.Right - c->Width(), r.Top, c->Width(), std::max(r.Height(), 0));
        r.Right -= c->Width();
    }
    for (TControl* c : group(alClient))
        c->SetBoundsFromLayout(r.Left, r.Top, std::max(r.Width(), 0), std::max(r.Height(), 0));
    const TRect client = ClientRect();
    // The copy keeps the iteration valid if applying anchors changes m_controls.
    for (TControl* c : std::vector<TControl*>(m_controls))
        c->ApplyAnchors(client.Right, client.Bottom);
    m_aligning = false;
}

void TWinControl::Resized() {
    Realign();
}

void TWinControl::SetColor(TColor value) {
    TControl::SetColor(value);
    // Each child hears of the change only after this control holds the new color.
    for (TControl* c : m_controls)
        c->ParentColorChanged();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    for (TControl* c : std::vector<TControl*>(m_controls))
        c->ParentFontChanged();
}

void TWinControl::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TWinControl::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown)
        OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp)
        OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

void TWinControl::TextInput(const SecretText& gbk) {
    PassKeyPresses(gbk.View(), *this, [this](char& key) { KeyPress(key); });
}
