/*
 * A single-line text edit that keeps its text as bytes in which every caret and selection position
 * sits on a character start as GbkCharLength measures it. Every caret change goes through
 * MoveCaret, which snaps the position, derives SelStart/SelLength from the anchor and caret,
 * scrolls and moves the platform text-input rectangle. Every edit goes through DeleteSelection and
 * InsertText and then Changed, which fires OnChange. Keys arrive from the form through KeyDown and
 * typed text through TextInput. The text buffer is reserved ahead, wiped with SecureWipe, and
 * shown masked when PasswordChar is set.
 */
#include "toolkit/TEdit.h"

#include "graphics/TCanvasState.h"
#include "text/GbkChar.h"
#include "text/SecureWipe.h"
#include "toolkit/Bevel.h"
#include "toolkit/KeyPresses.h"
#include "toolkit/TApplication.h"
#include "toolkit/TCustomForm.h"

#include <algorithm>

namespace {

// TextArea adds this to the 2-pixel sunken edge on the left and right.
constexpr int kMargin = 1;         // between the border and the text
constexpr std::size_t kReserve = 256;

}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    // Room reserved up front keeps edits in place, so no unwiped copy of the text is left behind.
    m_text.reserve(kReserve);
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetCursor(crIBeam);
    // A tab stop lets the form focus the edit on a click and with Tab.
    SetTabStop(true);
}

TEdit::~TEdit() {
    SecureClear();
}

// Every position is reset to 0 because the wiped text is empty and any old position would index
// past it; the destructor also relies on this.
void TEdit::SecureClear() {
    SecureWipe(m_text);
    m_selStart = m_selLength = m_anchor = m_caret = m_scroll = 0;
    Invalidate();
}

// At or past the end the end is returned, so callers can step without overrunning: a two-byte
// character at 3 gives 5.
int TEdit::NextBoundary(int pos) const {
    if (pos >= int(m_text.size()))
        return int(m_text.size());
    return pos + int(GbkCharLength(m_text, std::size_t(pos)));
}

// Walks from the start, so it costs one pass over the text. For "a", a two-byte character at 1 and
// "b" at 3, pos 3 and pos 2 both give 1.
int TEdit::PreviousBoundary(int pos) const {
    int last = 0;
    for (int i = 0; i < pos; i = NextBoundary(i))
        last = i;
    return last;
}

void TEdit::SetText(const AnsiString& value) {
    if (value == m_text)
        return;
    // A MaxLength of 0 means no limit; otherwise only whole characters that fit are kept.
    const std::size_t length = m_maxLength > 0 ? GbkFittingLength(value, std::size_t(m_maxLength)) : value.size();
    SecureClear();
    if (m_text.capacity() < length)
        m_text.reserve(length);
    m_text.assign(value, 0, length);
    // Unlike the early return for equal text, a real change puts the caret at the end with no
    // selection and fires OnChange.
    m_selStart = m_anchor = m_caret = int(m_text.size());
    m_selLength = 0;
    Changed();
}

void TEdit::SetPasswordChar(char value) {
    if (value == m_passwordChar)
        return;
    m_passwordChar = value;
    Invalidate();
}

void TEdit::SetMaxLength(int value) {
    // A negative value means no limit. Existing text longer than the new limit is not cut.
    m_maxLength = std::max(value, 0);
    if (m_maxLength > 0 && m_text.capacity() < std::size_t(m_maxLength))
        m_text.reserve(std::size_t(m_maxLength));
}

void TEdit::SetSelStart(int value) {
    MoveCaret(std::clamp(value, 0, int(m_text.size())), false);
}

void TEdit::SetSelLength(int value) {
    // A negative value selects backwards: SelStart 5 and value -3 put the caret at 2 and select
    // 2..5.
    const int end = std::clamp(m_selStart + value, 0, int(m_text.size()));
    m_anchor = m_selStart;
    MoveCaret(end, true);
}

AnsiString TEdit::SelText() const {
    return m_text.substr(std::size_t(m_selStart), std::size_t(m_selLength));
}

void TEdit::SelectAll() {
    m_anchor = 0;
    MoveCaret(int(m_text.size()), true);
}

// Puts the caret at `pos` (snapped to a character start); `extend` keeps the anchor.
void TEdit::MoveCaret(int pos, bool extend) {
    pos = std::clamp(pos, 0, int(m_text.size()));
    // With the text above, pos 2 gives PreviousBoundary 1 and NextBoundary(1) 3, so it snaps to 1;
    // pos 3 gives NextBoundary(1) 3 and stays.
    if (pos > 0 && PreviousBoundary(pos) != pos && NextBoundary(PreviousBoundary(pos)) != pos)
        pos = PreviousBoundary(pos);
    if (!extend)
        m_anchor = pos;
    m_selStart = std::min(m_anchor, pos);
    m_selLength = std::abs(pos - m_anchor);
    m_caret = pos;
    ScrollToCaret();
    Invalidate();
}

AnsiString TEdit::DisplayText() const {
    if (!m_passwordChar)
        return m_text;
    // One mask character for each character, not each byte, so a two-byte character shows a single
    // mask.
    return AnsiString(GbkCharCount(m_text), m_passwordChar);
}

// The pixel offset of a byte position from the text's start, measured on the masked text when a
// password character is set.
int TEdit::DisplayOffset(int bytePos) const {
    if (!m_passwordChar)
        return Font().TextWidth(m_text.substr(0, std::size_t(bytePos)));
    const std::size_t chars = GbkCharCount(std::string_view(m_text).substr(0, std::size_t(bytePos)));
    return Font().TextWidth(AnsiString(chars, m_passwordChar));
}

// Picks the boundary nearest to `x` in pixels, starting from position 0 at distance |x|. The break
// at the end is needed because NextBoundary stays at the end and the loop would never finish.
int TEdit::PositionAt(int x) const {
    int best = 0, bestDistance = std::abs(x);
    for (int pos = NextBoundary(0); pos <= int(m_text.size()); pos = NextBoundary(pos)) {
        const int distance = std::abs(DisplayOffset(pos) - x);
        if (distance < bestDistance) {
            best = pos;
            bestDistance = distance;
        }
        if (pos == int(m_text.size()))
            break;
    }
    return best;
}

// The inside of the 2-pixel sunken edge, further inset by kMargin on the left and right.
TRect TEdit::TextArea() const {
    return {2 + kMargin, 2, Width() - 2 - kMargin, Height() - 2};
}

void TEdit::ScrollToCaret() {
    const int caret = DisplayOffset(m_caret);
    // One pixel is kept free so that the caret line fits. With a text area 100 wide the limit is
    // 99, so a caret at 130 with scroll 0 sets the scroll to 31.
    const int width = std::max(TextArea().Width() - 1, 0);
    if (caret - m_scroll > width)
        m_scroll = caret - width;
    if (caret < m_scroll)
        m_scroll = caret;
    UpdateTextInputRect();
}

void TEdit::UpdateTextInputRect() {
    TCustomForm* form = GetParentForm(this);
    // The rectangle is only set while focused and once the form's native window exists; it lies in
    // buffer coordinates at the caret and is one unit wide.
    if (!Focused() || !form || !form->NativeWindow())
        return;
    const TPoint origin = BufferOrigin();
    const TRect area = TextArea();
    const int x = area.Left + DisplayOffset(m_caret) - m_scroll;
    // A password is typed key by key, never composed by an input method that would show it.
    form->NativeWindow()->StartTextInput(::Bounds(origin.X + x, origin.Y + area.Top, 1, area.Height()),
                                         m_passwordChar == 0);
    Application->Caret().Place(this);
}

void TEdit::Changed() {
    ScrollToCaret();
    Invalidate();
    if (OnChange)
        OnChange(this);
}

void TEdit::DeleteSelection() {
    if (m_selLength == 0)
        return;
    m_text.erase(std::size_t(m_selStart), std::size_t(m_selLength));
    m_anchor = m_caret = m_selStart;
    m_selLength = 0;
}

void TEdit::InsertText(const AnsiString& gbk) {
    if (m_readOnly)
        return;
    // Bytes that survive the replacement of the selection. With MaxLength 10, 8 bytes of text and
    // 2 selected, kept is 6 and room is 4.
    const std::size_t kept = m_text.size() - std::size_t(m_selLength);
    // Whole characters only, as many as MaxLength leaves room for.
    const std::size_t room = std::size_t(m_maxLength) > kept ? std::size_t(m_maxLength) - kept : 0;
    const std::size_t length = m_maxLength > 0 ? GbkFittingLength(gbk, room) : gbk.size();
    // When nothing fits, the text and the selection stay as they were.
    if (length == 0)
        return;
    DeleteSelection();
    if (m_text.capacity() < m_text.size() + length) {
        // Growing past the reserve: move to a larger buffer and wipe the old one.
        AnsiString larger;
        // Doubling leaves room for further typing. SecureClear wipes the old buffer but also
        // resets the positions, so the selection start is put back.
        larger.reserve((m_text.size() + length) * 2);
        larger = m_text;
        const int start = m_selStart;
        SecureClear();
        m_text.swap(larger);
        m_selStart = m_anchor = start;
    }
    m_text.insert(std::size_t(m_selStart), gbk, 0, length);
    m_selStart = m_anchor = m_caret = m_selStart + int(length);
    Changed();
}

void TEdit::TextInput(const AnsiString& gbk) {
    // Each character goes through KeyPress, which may change it or set it to 0; characters set to
    // 0 are not inserted.
    const std::optional<AnsiString> accepted = PassKeyPresses(gbk, *this, [this](char& key) {
        KeyPress(key);
        // Control characters are keys, not text.
        if (static_cast<unsigned char>(key) < 32)
            key = 0;
    });
    if (accepted && !accepted->empty())
        InsertText(*accepted);
}

// Keys the edit consumes itself, so the form does not act on them; Tab is not among them and still
// moves the focus.
bool TEdit::WantsKey(WORD key) const {
    switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END: case VK_BACK: case VK_DELETE:
        return true;
    default:
        return false;
    }
}

void TEdit::KeyDown(WORD& key, TShiftState shift) {
    TComponentTracker alive(this);
    // The inherited handler may free the edit. A key it sets to 0 falls to the default case and
    // does nothing.
    TWinControl::KeyDown(key, shift);
    if (!alive.Alive())
        return;
    const bool extend = (shift & ssShift) != 0;
    const int caret = m_caret;
    switch (key) {
    case VK_LEFT:
        // With a selection and no Shift, Left collapses the selection to its start instead of
        // moving a character (Right, to its end).
        MoveCaret(m_selLength && !extend ? m_selStart : PreviousBoundary(caret), extend);
        break;
    case VK_RIGHT:
        MoveCaret(m_selLength && !extend ? m_selStart + m_selLength : NextBoundary(caret), extend);
        break;
    case VK_HOME:
        MoveCaret(0, extend);
        break;
    case VK_END:
        MoveCaret(int(m_text.size()), extend);
        break;
    case VK_BACK:
    case VK_DELETE:
        if (m_readOnly)
            break;
        if (m_selLength == 0) {
            // Backspace takes the character before the caret, Delete the one after it. At the
            // start or end of the text from equals to and nothing changes.
            const int from = key == VK_BACK ? PreviousBoundary(caret) : caret;
            const int to = key == VK_BACK ? caret : NextBoundary(caret);
            if (from == to)
                break;
            m_selStart = from;
            m_selLength = to - from;
        }
        DeleteSelection();
        Changed();
        break;
    default:
        if ((shift & ssCtrl) && key == 'A')
            SelectAll();
        break;
    }
}

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft)
        MoveCaret(PositionAt(x - TextArea().Left + m_scroll), (shift & ssShift) != 0);
    TWinControl::MouseDown(button, shift, x, y);
}

void TEdit::MouseMove(TShiftState shift, int x, int y) {
    // Dragging with the left button held extends the selection from the anchor the press set.
    if (shift & ssLeft)
        MoveCaret(PositionAt(x - TextArea().Left + m_scroll), true);
    TWinControl::MouseMove(shift, x, y);
}

void TEdit::DblClick() {
    SelectAll();
    TWinControl::DblClick();
}

void TEdit::DoEnter() {
    if (m_autoSelect)
        SelectAll();
    UpdateTextInputRect();
    TWinControl::DoEnter();
}

void TEdit::Paint(TCanvas& canvas) {
    // Disabled edits get a clBtnFace background inside the edge.
    const TRect inner = DrawSunkenEdge(canvas, ClientRect());
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = Enabled() ? Color() : clBtnFace;
    canvas.FillRect(inner);

    const TRect area = TextArea();
    const AnsiString shown = DisplayText();
    const int textHeight = Font().TextHeight();
    // Vertical centring: an area 17 high with text 13 high gives y = Top + 2.
    const int y = area.Top + std::max((area.Height() - textHeight) / 2, 0);
    const int x = area.Left - m_scroll;
    // Text stays inside the border.
    canvas.IntersectClip(area);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.SetColor(Enabled() ? Font().Color() : clGrayText);
    canvas.TextOut(x, y, shown);
    const bool focused = Focused();
    // The selection is drawn by filling the band and then drawing the text again clipped to the
    // band in the highlight colour; outsideBand restores the clip afterwards.
    if (focused && m_selLength > 0) {
        const TRect band{x + DisplayOffset(m_selStart), y, x + DisplayOffset(m_selStart + m_selLength), y + textHeight};
        TCanvasState outsideBand(canvas);
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = clHighlight;
        canvas.FillRect(band);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Font.SetColor(clHighlightText);
        canvas.IntersectClip(band);
        canvas.TextOut(x, y, shown);
    }
    // The caret line is drawn only in the phase in which the application's caret reports itself
    // shown for this edit.
    if (focused && Application->Caret().Shown(this)) {
        const int caretX = x + DisplayOffset(m_caret);
        canvas.Pen.Color = clBlack;
        canvas.MoveTo(caretX, y);
        canvas.LineTo(caretX, y + textHeight);
    }
}
