/*
 * Lays out and runs the message dialog. AfterConstruction estimates the message width from its
 * longest line and wraps and trims the text to fit the screen. ArrangeDialog then frames the text
 * with blank lines, sizes the form, and places the icon and buttons for the kind. FormShow marks
 * the default button, FormKeyDown sends Enter and Space to that button's handler, and each click
 * handler sets the modal result that ends ShowModal.
 */
#include "msgbox/TfrmMsg.h"

#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TRzPanel.h"
#include "controls/TxImageButton.h"
#include "controls/TxImageButtonDesign.h"
#include "msgbox/WrapText.h"
#include "toolkit/design/TDesignClasses.h"
#include "toolkit/TAccessibleInfo.h"
#include "toolkit/TScreen.h"
#include "toolkit/TStrings.h"

#include <algorithm>

namespace {

// A dialog no wider than this (outer) would look cramped; it is the width for short messages.
constexpr int kMinimumWidth = 145;
// Between neighbouring buttons, and between the rightmost one and the edge.
constexpr int kButtonGap = 3;

// The empty lines above and below the message.
const char kFramingBreaks[] = "\r\n\r\n";

}

TfrmMsg::TfrmMsg(TComponent* owner, unsigned char kind, const AnsiString& text, int defaultButton)
    : TForm(owner), m_kind(kind), m_text(text), m_defaultButton(defaultButton) {}

// The static local makes the registration run once per process, however many dialogs call this.
void TfrmMsg::RegisterDesignClasses() {
    static const bool registered = [] {
        RegisterImageButtonClass();
        DesignClasses().Register<TfrmMsg, TForm>("TfrmMsg");
        return true;
    }();
    (void)registered;
}

void TfrmMsg::AfterConstruction() {
    TForm::AfterConstruction();
    // One byte of the message is reckoned at the label font's point size in pixels.
    const int fontSize = RzLabel1->Font().Size();
    // This must be set before ArrangeDialog runs, because ArrangeDialog reads it when choosing the
    // minimum width.
    m_textWidth = MeasureTextWidth(m_text, fontSize);
    RzLabel1->SetTop(0);
    // With word wrap off and auto size on, the label takes exactly the width and height of the
    // lines that WrapText broke.
    RzLabel1->SetWordWrap(false);
    RzLabel1->SetAutoSize(true);
    // The wrap limit is in bytes per line; for example, a width of 600 at font size 10 allows 60
    // bytes.
    RzLabel1->SetCaption(FitToWorkArea(WrapText(GbkToUtf16(m_text), m_textWidth / fontSize)));
    ArrangeDialog();
}

void TfrmMsg::DescribeAccessible(TAccessibleInfo& info) const {
    TForm::DescribeAccessible(info);
    info.role = platform::AccessibleRole::Alert;
    info.description = m_text;
}

const TDesignBindings& TfrmMsg::Bindings() {
    static const TDesignBindings bindings = TDesignBindings()
        .Field("RzBackground1", &TfrmMsg::RzBackground1)
        .Field("pRight", &TfrmMsg::pRight)
        .Field("RzLabel1", &TfrmMsg::RzLabel1)
        .Field("imgInformation", &TfrmMsg::imgInformation)
        .Field("imgQuestion", &TfrmMsg::imgQuestion)
        .Field("imgError", &TfrmMsg::imgError)
        .Field("btnOK", &TfrmMsg::btnOK)
        .Field("btnCancel", &TfrmMsg::btnCancel)
        .Field("btnNo", &TfrmMsg::btnNo)
        .Handler("FormShow", &TfrmMsg::FormShow)
        .Handler("FormKeyDown", &TfrmMsg::FormKeyDown)
        .Handler("btnOKClick", &TfrmMsg::btnOKClick)
        .Handler("btnNoClick", &TfrmMsg::btnNoClick)
        .Handler("btnCancelClick", &TfrmMsg::btnCancelClick);
    return bindings;
}

int TfrmMsg::MeasureTextWidth(const AnsiString& text, int fontSize) {
    TStrings lines;
    lines.SetText(text);
    int longest = 0;
    for (int i = 0; i < lines.Count(); ++i)
        longest = std::max(longest, int(lines[i].size()));
    // With a 1920-pixel work area the cap is 1280; a 100-byte line at size 9 gives 900, which is
    // under the cap.
    const int cap = Screen->WorkAreaWidth() / 3 * 2;
    return std::min(longest * fontSize, cap);
}

AnsiString TfrmMsg::FitToWorkArea(const AnsiString& wrapped) {
    // A one-line caption makes the label's height equal to one line height.
    RzLabel1->SetCaption("X");
    const int lineHeight = std::max(1, RzLabel1->Height());
    // The dialog's height as ArrangeDialog makes it, less the framing lines above and below.
    const int room = Screen->WorkAreaRect().Height() - RzLabel1->Top() - btnOK->Height() - 20;
    const int framingLines = 4;
    // For example, 1000 pixels of room at 16 pixels per line gives 62 lines, less the 4 framing
    // lines, so 58.
    const int maxLines = std::max(1, room / lineHeight - framingLines);

    std::size_t end = 0;
    // Each pass finds the next break. After the last allowed line, `end` stays on that line's CR
    // LF, so the cut drops it.
    for (int line = 0; line < maxLines; ++line) {
        end = wrapped.find("\r\n", end);
        if (end == AnsiString::npos)
            return wrapped;
        if (line + 1 < maxLines)
            end += 2;
    }
    // The last allowed break is also the text's final characters, so cutting there would lose
    // nothing.
    if (end + 2 == wrapped.size())
        return wrapped;
    return wrapped.substr(0, end) + GBK("…");
}

int TfrmMsg::ButtonCount() const {
    switch (m_kind) {
    case 2: return 2;
    case 3: return 3;
    default: return 1;
    }
}

void TfrmMsg::ArrangeDialog() {
    RzLabel1->SetLeft(50);
    // These four added lines are the framingLines that FitToWorkArea reserved.
    RzLabel1->SetCaption(kFramingBreaks + RzLabel1->Caption() + kFramingBreaks);
    // The same height sum that FitToWorkArea budgets: the label's bottom, one button row and 20
    // pixels.
    SetHeight(RzLabel1->Top() + RzLabel1->Height() + btnOK->Height() + 20);

    const int buttons = ButtonCount();
    // For example, 2 buttons, a 32-pixel icon and a 200-pixel label give 2*32+200+30 = 294.
    const int width = buttons * imgInformation->Width() + RzLabel1->Width() + 30;
    // Only when both the computed width and the text width are under 145 is the dialog widened to
    // 145.
    SetWidth(width < kMinimumWidth && m_textWidth < kMinimumWidth ? kMinimumWidth : width);
    if (IsQuestion()) {
        // Room for every button and its gap, with the right edge's gap on the left too.
        const TRect frame = FrameSize();
        // For example, three 75-pixel buttons need 3*78+3 = 237 pixels plus the frame's borders.
        const int buttonsWidth = buttons * (btnOK->Width() + kButtonGap) + kButtonGap;
        SetWidth(std::max(Width(), frame.Left + buttonsWidth + frame.Right));
    }

    // The buttons sit 5 pixels above pRight's bottom, and the other buttons copy this top.
    btnOK->SetTop(pRight->Height() - btnOK->Height() - 5);
    const int iconTop = RzLabel1->Top() + 15;
    switch (m_kind) {
    case 0:
        SetCaption(GBK("信息提示"));
        // The single button is centred on pRight.
        btnOK->SetLeft(pRight->Width() / 2 - btnOK->Width() / 2);
        imgInformation->SetBounds(5, iconTop, imgInformation->Width(), imgInformation->Height());
        break;
    case 1:
        SetCaption(GBK("错误提示"));
        imgInformation->Hide();
        imgError->Show();
        btnOK->SetLeft(pRight->Width() / 2 - btnOK->Width() / 2);
        imgError->SetBounds(5, iconTop, imgError->Width(), imgError->Height());
        break;
    case 2:
    case 3:
        SetCaption(GBK("询问提示"));
        imgInformation->Hide();
        imgQuestion->Show();
        imgQuestion->SetBounds(5, iconTop, imgQuestion->Width(), imgQuestion->Height());
        btnOK->SetCaption(GBK("是(&Y)"));
        btnNo->Show();
        if (m_kind == 3) {
            btnCancel->Show();
            // Buttons are placed right to left from pRight's edge, each one a gap left of the one
            // before.
            btnCancel->SetLeft(pRight->Width() - btnCancel->Width() - kButtonGap);
            btnNo->SetLeft(btnCancel->Left() - btnNo->Width() - kButtonGap);
            btnCancel->SetTop(btnOK->Top());
        } else {
            btnNo->SetLeft(pRight->Width() - btnNo->Width() - kButtonGap);
        }
        btnOK->SetLeft(btnNo->Left() - btnOK->Width() - kButtonGap);
        btnNo->SetTop(btnOK->Top());
        break;
    default:
        break;
    }
}

void TfrmMsg::FormShow(TComponent* Sender) {
    // Only a button that is visible in the kind is pressed; for example, code 1 in kind 0 presses
    // none.
    if (m_defaultButton == 0)
        btnOK->SetDown(true);
    else if (m_defaultButton == 1 && IsQuestion())
        btnNo->SetDown(true);
    else if (m_defaultButton == 2 && m_kind == 3)
        btnCancel->SetDown(true);
}

void TfrmMsg::FormKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift) {
    if (Key != VK_RETURN && Key != VK_SPACE)
        return;
    // There is no kind check here; the handlers below check the kind themselves, so No and Cancel
    // set nothing in kinds 0 and 1.
    switch (m_defaultButton) {
    case 0: btnOKClick(btnOK); break;
    case 1: btnNoClick(btnNo); break;
    case 2: btnCancelClick(btnCancel); break;
    default: break;
    }
}

void TfrmMsg::btnOKClick(TComponent* Sender) {
    // Kinds 0 and 1 give mrOk and the question kinds give mrYes; any other kind sets nothing and
    // leaves the dialog open.
    if (m_kind == 0 || m_kind == 1)
        SetModalResult(mrOk);
    else if (IsQuestion())
        SetModalResult(mrYes);
}

void TfrmMsg::btnNoClick(TComponent* Sender) {
    if (IsQuestion())
        SetModalResult(mrNo);
}

void TfrmMsg::btnCancelClick(TComponent* Sender) {
    if (IsQuestion())
        SetModalResult(mrCancel);
}
