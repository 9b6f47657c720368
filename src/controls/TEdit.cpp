/*
 * Implements a single-line GBK text field whose text lives in a SecretText and whose caret and
 * selection are byte offsets kept on character starts. Caret moves from keys, the mouse and the
 * selection setters go through MoveCaret, which snaps the position, sets the selection from the
 * anchor, scrolls and offers the selection as the primary selection. Edits go through InsertText
 * and DeleteSelection and end in Changed, which scrolls, repaints, reports the value to
 * accessibility and raises OnChange. Pixel positions come from DisplayOffset, which measures the
 * shown text (the mask when PasswordChar is set), shifted left by m_scroll.
 */
#include "controls/TEdit.h"

#include "controls/EditWords.h"
#include "controls/WarningSign.h"
#include "graphics/TCanvasState.h"
#include "text/GbkChar.h"
#include "text/SecretConversion.h"
#include "toolkit/AccessibleEvents.h"
#include "toolkit/Bevel.h"
#include "toolkit/KeyPresses.h"
#include "toolkit/TApplication.h"
#include "toolkit/TCustomForm.h"

#include <algorithm>

namespace {

constexpr int kMargin = 2;         // between the border and the text: the caret's column at position 0
// What a paste reads of the offered text beyond four bytes of UTF-8 for each byte the field holds.
constexpr std::size_t kPasteMargin = 4096;

}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    SetCursor(crIBeam);
    SetTabStop(true);
}

void TEdit::SecureClear() {
    // The old bytes are wiped first; every position is then reset to 0, since any other value
    // would point past the now empty text.
    m_text.Wipe();
    m_selStart = m_selLength = m_anchor = m_caret = m_scroll = 0;
    Invalidate();
}

int TEdit::NextBoundary(int pos) const {
    // At or past the end the size itself comes back, so stepping with this stops advancing at the
    // end of the text.
    if (pos >= int(m_text.Size()))
        return int(m_text.Size());
    return pos + int(GbkCharLength(m_text.View(), std::size_t(pos)));
}

int TEdit::PreviousBoundary(int pos) const {
    // GBK cannot be stepped backwards byte by byte, since a trail byte can look like a lead byte.
    // This walks character starts forward from 0 and keeps the last one below pos, so pos 0 gives
    // 0.
    int last = 0;
    for (int i = 0; i < pos; i = NextBoundary(i))
        last = i;
    return last;
}

void TEdit::SetText(const AnsiString& value) {
    // Equal text returns here, so setting the same value neither moves the caret nor raises
    // OnChange.
    if (m_text == value)
        return;
    // MaxLength 0 means no limit; otherwise the text is cut to whole characters, e.g. MaxLength 5
    // with two-byte characters keeps 4 bytes.
    const std::size_t length = m_maxLength > 0 ? GbkFittingLength(value, std::size_t(m_maxLength)) : value.size();
    SecureClear();
    m_text.Assign(std::string_view(value).substr(0, length));
    // The new text ends with the caret after its last byte and nothing selected.
    m_selStart = m_anchor = m_caret = int(m_text.Size());
    m_selLength = 0;
    Changed();
}

void TEdit::SetPasswordChar(char value) {
    if (value == m_passwordChar)
        return;
    m_passwordChar = value;
    Invalidate();
    // Only a masked field shows the Caps Lock warning, so changing the mask may show or hide it.
    UpdateCapsLockWarning();
}

void TEdit::SetMaxLength(int value) {
    // Negative values become 0, which means no limit.
    m_maxLength = std::max(value, 0);
}

void TEdit::SetSelStart(int value) {
    // The anchor moves with the caret, so any selection is dropped.
    MoveCaret(std::clamp(value, 0, int(m_text.Size())), false);
}

void TEdit::SetSelLength(int value) {
    // The length counts from SelStart and may be negative, which selects leftwards: SelStart 5
    // with value -3 selects bytes 2 to 5 and leaves the caret at 2.
    const int end = std::clamp(m_selStart + value, 0, int(m_text.Size()));
    m_anchor = m_selStart;
    MoveCaret(end, true);
}

SecretText TEdit::SelText() const {
    return SecretText(m_text.View().substr(std::size_t(m_selStart), std::size_t(m_selLength)));
}

void TEdit::SelectAll() {
    m_anchor = 0;
    MoveCaret(int(m_text.Size()), true);
}

// A masked text shows no words: word moves and selection take the whole text, so that they never
// tell where its blanks and punctuation are.
int TEdit::NextWord(int pos) const {
    return m_passwordChar ? int(m_text.Size()) : int(NextWordStart(m_text.View(), std::size_t(pos)));
}

int TEdit::PreviousWord(int pos) const {
    return m_passwordChar ? 0 : int(PreviousWordStart(m_text.View(), std::size_t(pos)));
}

void TEdit::SelectWordAt(int pos) {
    if (m_passwordChar) {
        SelectAll();
        return;
    }
    // The anchor goes to the word's start and the caret to its end, so a later Shift move extends
    // from the word's start.
    const WordSpan word = WordAt(m_text.View(), std::size_t(pos));
    m_anchor = int(word.start);
    MoveCaret(int(word.end), true);
}

// Puts the caret at `pos` (snapped to a character start); `extend` keeps the anchor.
void TEdit::MoveCaret(int pos, bool extend) {
    pos = std::clamp(pos, 0, int(m_text.Size()));
    // PreviousBoundary(pos) is always below pos, so this holds only when the character before pos
    // does not end at pos, that is, when pos falls inside a character. With "a" followed by a
    // two-byte character, pos 2 snaps to 1 and pos 3 stays.
    if (pos > 0 && PreviousBoundary(pos) != pos && NextBoundary(PreviousBoundary(pos)) != pos)
        pos = PreviousBoundary(pos);
    // Without extend the anchor follows the caret, collapsing the selection.
    if (!extend)
        m_anchor = pos;
    // The selection runs from the smaller end, so it is the same whichever end moved.
    m_selStart = std::min(m_anchor, pos);
    m_selLength = std::abs(pos - m_anchor);
    m_caret = pos;
    ScrollToCaret();
    Invalidate();
    if (m_selLength > 0)
        OfferPrimary();
}

// Only for a plain text: a masked one never leaves the field.
std::string TEdit::SelectedUtf8() const {
    return GbkToUtf8(m_text.View().substr(std::size_t(m_selStart), std::size_t(m_selLength)));
}

void TEdit::OfferPrimary() {
    // Nothing is offered from a masked field or when no platform is installed.
    if (m_passwordChar || !platform::Installed())
        return;
    platform::Current().WriteSelection(platform::Selection::Primary, SelectedUtf8());
}

void TEdit::PasteFrom(platform::Selection selection) {
    if (m_readOnly || !platform::Installed())
        return;
    // The platform is asked for at most this many bytes: MaxLength 10 gives 4096 + 40 = 4136.
    // InsertText then cuts the result to whole characters within MaxLength.
    const std::size_t limit = kPasteMargin + 4 * std::size_t(m_maxLength);
    const SecretText offered = platform::Current().ReadSelection(selection, limit);
    const SecretText gbk = PastableGbk(offered.View());
    InsertText(gbk.View());
}

void TEdit::CopyToClipboard() {
    // Masked fields, empty selections and a missing platform copy nothing.
    if (m_passwordChar || m_selLength == 0 || !platform::Installed())
        return;
    platform::Current().WriteSelection(platform::Selection::Clipboard, SelectedUtf8());
}

void TEdit::CutToClipboard() {
    // The text is copied before it is deleted, and Changed runs only after the deletion.
    if (m_passwordChar || m_readOnly || m_selLength == 0)
        return;
    CopyToClipboard();
    DeleteSelection();
    Changed();
}

AnsiString TEdit::DisplayText() const {
    if (!m_passwordChar)
        return AnsiString(m_text.View());
    // Each GBK character shows as one mask character, so a two-byte character shows as a single
    // mask.
    return AnsiString(GbkCharCount(m_text.View()), m_passwordChar);
}

int TEdit::DisplayOffset(int bytePos) const {
    // For a masked field, this measures as many mask characters as the prefix holds characters,
    // which matches what DisplayText draws.
    const std::string_view shown = m_text.View().substr(0, std::size_t(bytePos));
    if (!m_passwordChar)
        return Font().TextWidth(AnsiString(shown));
    const std::size_t chars = GbkCharCount(shown);
    return Font().TextWidth(AnsiString(chars, m_passwordChar));
}

int TEdit::PositionAt(int x) const {
    // Position 0 starts at distance |x|; a later boundary replaces the best only when strictly
    // nearer, so a tie keeps the earlier one.
    int best = 0, bestDistance = std::abs(x);
    for (int pos = NextBoundary(0); pos <= int(m_text.Size()); pos = NextBoundary(pos)) {
        const int distance = std::abs(DisplayOffset(pos) - x);
        if (distance < bestDistance) {
            best = pos;
            bestDistance = distance;
        }
        // NextBoundary keeps returning the size at the end, so the loop needs this break. On empty
        // text it runs once, at 0, and returns 0.
        if (pos == int(m_text.Size()))
            break;
    }
    return best;
}

TRect TEdit::TextArea() const {
    const int sign = m_capsLockWarning ? kWarningSignWidth + 2 : 0;
    // The area lies inside the 2-pixel border with kMargin on each side: at the default 121 x 21
    // it runs from x 4 to 117, which is 113 pixels.
    return {2 + kMargin, 2, Width() - 2 - kMargin - sign, Height() - 2};
}

void TEdit::ScrollToCaret() {
    const int caret = DisplayOffset(m_caret);
    // m_scroll is changed just enough to keep caret - m_scroll between 0 and width: with a
    // 113-pixel area width is 112, so a caret at 150 with m_scroll 0 sets m_scroll to 38.
    const int width = std::max(TextArea().Width() - 1, 0);
    if (caret - m_scroll > width)
        m_scroll = caret - width;
    if (caret < m_scroll)
        m_scroll = caret;
    UpdateTextInputRect();
}

void TEdit::UpdateTextInputRect() {
    TCustomForm* form = Form();
    // Only a focused field on a form with a native window places the input rectangle and the
    // caret.
    if (!Focused() || !form || !form->NativeWindow())
        return;
    const TPoint origin = BufferOrigin();
    const TRect area = TextArea();
    // The caret column is one pixel left of its character's cell, matching Paint.
    const int x = area.Left + DisplayOffset(m_caret) - m_scroll - 1;
    // A password is typed key by key, never composed by an input method that would show it.
    form->NativeWindow()->StartTextInput(::Bounds(origin.X + x, origin.Y + area.Top, 1, area.Height()),
                                         m_passwordChar == 0);
    Application->Caret().Place(this);
}

void TEdit::Changed() {
    // Scrolling, repainting and accessibility come before OnChange, so the handler sees the field
    // already updated.
    ScrollToCaret();
    Invalidate();
    AccessibleValueChanged(*this);
    if (OnChange)
        OnChange(this);
}

void TEdit::DeleteSelection() {
    if (m_selLength == 0)
        return;
    m_text.Erase(std::size_t(m_selStart), std::size_t(m_selLength));
    // The caret collapses at the deletion point.
    m_anchor = m_caret = m_selStart;
    m_selLength = 0;
}

void TEdit::InsertText(std::string_view gbk) {
    if (m_readOnly)
        return;
    const std::size_t kept = m_text.Size() - std::size_t(m_selLength);
    // Whole characters only, as many as MaxLength leaves room for.
    const std::size_t room = std::size_t(m_maxLength) > kept ? std::size_t(m_maxLength) - kept : 0;
    // With MaxLength 10, 8 bytes of text and 2 selected, kept is 6 and room 4, so a paste of three
    // two-byte characters keeps two. MaxLength 0 ignores room.
    const std::size_t length = m_maxLength > 0 ? GbkFittingLength(gbk, room) : gbk.size();
    // When nothing fits, this returns before DeleteSelection, so the selection stays as it was.
    if (length == 0)
        return;
    DeleteSelection();
    m_text.Insert(std::size_t(m_selStart), gbk.substr(0, length));
    m_selStart = m_anchor = m_caret = m_selStart + int(length);
    Changed();
}

void TEdit::TextInput(const SecretText& gbk) {
    // Each typed key first goes through KeyPress, where it may be changed; text is inserted only
    // when PassKeyPresses returns a value that is not empty.
    const std::optional<SecretText> accepted = PassKeyPresses(gbk.View(), *this, [this](char& key) {
        KeyPress(key);
        // Control characters are keys, not text.
        if (static_cast<unsigned char>(key) < 32)
            key = 0;
    });
    if (accepted && !accepted->Empty())
        InsertText(accepted->View());
}

bool TEdit::WantsKey(WORD key) const {
    switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END: case VK_BACK: case VK_DELETE: case VK_INSERT:
        return true;
    default:
        return false;
    }
}

void TEdit::KeyDown(WORD& key, TShiftState shift) {
    // The inherited KeyDown may run handlers that free this control, so the tracker is checked
    // before any member is touched again.
    TComponentTracker alive(this);
    TWinControl::KeyDown(key, shift);
    if (!alive.Alive())
        return;
    const bool extend = (shift & ssShift) != 0;
    const int caret = m_caret;
    switch (key) {
    // Left with a selection and no Shift collapses to the selection's start instead of moving.
    // Ctrl jumps to the previous word start, which is 0 in a masked field.
    case VK_LEFT:
        if (shift & ssCtrl)
            MoveCaret(PreviousWord(caret), extend);
        else
            MoveCaret(m_selLength && !extend ? m_selStart : PreviousBoundary(caret), extend);
        break;
    // Right mirrors Left, collapsing to the selection's end.
    case VK_RIGHT:
        if (shift & ssCtrl)
            MoveCaret(NextWord(caret), extend);
        else
            MoveCaret(m_selLength && !extend ? m_selStart + m_selLength : NextBoundary(caret), extend);
        break;
    case VK_HOME:
        MoveCaret(0, extend);
        break;
    case VK_END:
        MoveCaret(int(m_text.Size()), extend);
        break;
    case VK_INSERT:
        if (shift & ssShift)
            PasteFromClipboard();
        else if (shift & ssCtrl)
            CopyToClipboard();
        break;
    case VK_DELETE:
        // Shift+Delete cuts; plain Delete falls through to share Backspace's deletion.
        if (shift & ssShift) {
            CutToClipboard();
            break;
        }
        [[fallthrough]];
    case VK_BACK:
        if (m_readOnly)
            break;
        // With nothing selected, the character before the caret (Backspace) or after it (Delete)
        // becomes the selection. At the start or end there is none, and nothing changes.
        if (m_selLength == 0) {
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
        // Ctrl shortcuts act only without Alt.
        if (!(shift & ssCtrl) || (shift & ssAlt))
            break;
        switch (key) {
        case 'A': SelectAll(); break;
        case 'C': CopyToClipboard(); break;
        case 'V': PasteFromClipboard(); break;
        case 'X': CutToClipboard(); break;
        default: break;
        }
        break;
    }
}

void TEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // The click's x becomes a text offset by removing the area's left edge and adding the
        // scroll.
        const int pos = PositionAt(x - TextArea().Left + m_scroll);
        if (shift & ssDouble)
            SelectWordAt(pos);
        else
            MoveCaret(pos, (shift & ssShift) != 0);
    } else if (button == mbMiddle) {
        // The middle button moves the caret without selecting, then pastes the primary selection
        // there.
        MoveCaret(PositionAt(x - TextArea().Left + m_scroll), false);
        PasteFrom(platform::Selection::Primary);
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TEdit::MouseMove(TShiftState shift, int x, int y) {
    // Dragging with the left button extends the selection from the anchor set by the press.
    if (shift & ssLeft)
        MoveCaret(PositionAt(x - TextArea().Left + m_scroll), true);
    TWinControl::MouseMove(shift, x, y);
}

void TEdit::DoEnter() {
    if (m_autoSelect)
        SelectAll();
    UpdateTextInputRect();
    // UpdateCapsLockWarning may raise OnCapsLockWarning, whose handler could free the control, so
    // the inherited DoEnter runs only while it is still alive.
    TComponentTracker alive(this);
    UpdateCapsLockWarning();
    if (alive.Alive())
        TWinControl::DoEnter();
}

void TEdit::DoExit() {
    // Leaving the field clears the warning, under the same check.
    TComponentTracker alive(this);
    UpdateCapsLockWarning();
    if (alive.Alive())
        TWinControl::DoExit();
}

void TEdit::KeyboardLocksChanged() {
    UpdateCapsLockWarning();
}

void TEdit::UpdateCapsLockWarning() {
    // All four must hold: a mask, the focus, an installed platform and Caps Lock on.
    const bool warn = m_passwordChar && Focused() && platform::Installed() && platform::Current().CapsLockOn();
    if (warn == m_capsLockWarning)
        return;
    m_capsLockWarning = warn;
    // The sign narrows the text area, so the scroll is recomputed.
    ScrollToCaret();
    Invalidate();
    if (OnCapsLockWarning)
        OnCapsLockWarning(this);
}

void TEdit::Paint(TCanvas& canvas) {
    const TRect inner = DrawSunkenEdge(canvas, ClientRect());
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = Enabled() ? Color() : clBtnFace;
    canvas.FillRect(inner);

    const TRect area = TextArea();
    const int textHeight = Font().TextHeight();
    // The text is centred vertically in the area and never starts above its top.
    const int y = area.Top + std::max((area.Height() - textHeight) / 2, 0);
    const int x = area.Left - m_scroll;
    const bool focused = Focused();
    PaintText(canvas, x, y, focused);
    if (m_capsLockWarning)
        DrawWarningSign(canvas, inner.Right - kMargin - kWarningSignWidth,
                        inner.Top + (inner.Height() - kWarningSignHeight) / 2);
    if (focused && Application->Caret().Shown(this)) {
        // The caret stands in the column before its character's cell, never on a glyph's ink.
        canvas.IntersectClip({area.Left - 1, area.Top, area.Right, area.Bottom});
        const int caretX = x + DisplayOffset(m_caret) - 1;
        canvas.Pen.Color = clBlack;
        canvas.MoveTo(caretX, y);
        canvas.LineTo(caretX, y + textHeight);
    }
}

void TEdit::PaintText(TCanvas& canvas, int x, int y, bool focused) {
    TCanvasState saved(canvas);
    // Text stays inside the border.
    canvas.IntersectClip(TextArea());
    const AnsiString shown = DisplayText();
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Font.SetColor(Enabled() ? Font().Color() : clGrayText);
    canvas.TextOut(x, y, shown);
    // A focused selection is filled with the highlight colour, then the text is drawn again in the
    // highlight text colour, clipped to the band, over the first pass.
    if (focused && m_selLength > 0) {
        const TRect band{x + DisplayOffset(m_selStart), y, x + DisplayOffset(m_selStart + m_selLength),
                         y + Font().TextHeight()};
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = clHighlight;
        canvas.FillRect(band);
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Font.SetColor(clHighlightText);
        canvas.IntersectClip(band);
        canvas.TextOut(x, y, shown);
    }
}
