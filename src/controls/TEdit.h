#pragma once
#include "platform/Platform.h"
#include "toolkit/TWinControl.h"

// A single-line edit of GBK text with a sunken border. Typing arrives as the platform's text
// input, so input methods work; characters code page 936 cannot hold never reach it. MaxLength
// counts bytes (a Chinese character takes two); PasswordChar masks every character. There is no
// The text may be a password: it is kept as a secret.
//
// Paste (Ctrl+V, Shift+Insert, the middle button for the primary selection) takes the first line
// of the offered text without control characters, as typing would. A field with a PasswordChar
// never gives its text away: copy and cut do nothing, and its selection is never offered as the
// primary selection. While such a field has the focus and Caps Lock is on, it shows a warning
// sign at its right end.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    const char* ClassName() const override { return "TEdit"; }

    const SecretText& Text() const { return m_text; }
    // Longer text than MaxLength is cut at the last whole character that fits.
    void SetText(const AnsiString& value);
    char PasswordChar() const { return m_passwordChar; }
    void SetPasswordChar(char value);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool value) { m_autoSelect = value; }

    // Caret and selection in bytes, always on character boundaries.
    int SelStart() const { return m_selStart; }
    void SetSelStart(int value);
    int SelLength() const { return m_selLength; }
    void SetSelLength(int value);
    SecretText SelText() const;
    void SelectAll();
    void Clear() { SetText(AnsiString()); }
    // Overwrites the text's bytes, then empties it; the same as Clear.
    void SecureClear();
    void PasteFromClipboard() { PasteFrom(platform::Selection::Clipboard); }
    void CopyToClipboard();
    void CutToClipboard();
    // Whether the field warns that Caps Lock is on: it has a PasswordChar and the focus.
    bool CapsLockWarning() const { return m_capsLockWarning; }
    void DescribeAccessible(TAccessibleInfo& info) const override;

    TNotifyEvent OnChange;
    // Runs when CapsLockWarning changes.
    TNotifyEvent OnCapsLockWarning;

protected:
    void Paint(TCanvas& canvas) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void TextInput(const SecretText& gbk) override;
    bool WantsKey(WORD key) const override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;
    void KeyboardLocksChanged() override;

private:
    AnsiString DisplayText() const;
    int DisplayOffset(int bytePos) const;   // pixel offset of a byte position in the shown text
    int PositionAt(int x) const;            // nearest character boundary to a pixel offset
    int NextBoundary(int pos) const;
    int PreviousBoundary(int pos) const;
    int NextWord(int pos) const;
    int PreviousWord(int pos) const;
    void SelectWordAt(int pos);
    void MoveCaret(int pos, bool extend);
    void PasteFrom(platform::Selection selection);
    std::string SelectedUtf8() const;
    void OfferPrimary();
    void UpdateCapsLockWarning();
    void InsertText(std::string_view gbk);
    void DeleteSelection();
    void Changed();
    void ScrollToCaret();
    TRect TextArea() const;
    void PaintText(TCanvas& canvas, int x, int y, bool focused);
    void UpdateTextInputRect();

    SecretText m_text;
    char m_passwordChar = 0;
    int m_maxLength = 0;
    bool m_readOnly = false;
    bool m_autoSelect = true;
    bool m_capsLockWarning = false;
    int m_selStart = 0;
    int m_selLength = 0;
    int m_anchor = 0;       // the fixed end of the selection
    int m_caret = 0;        // the moving end, where the caret shows
    int m_scroll = 0;       // pixels of text scrolled out on the left
};
