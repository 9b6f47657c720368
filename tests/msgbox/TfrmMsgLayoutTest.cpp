/*
 * Builds TfrmMsg dialogs through CreateForm without showing them and checks the layout fixed at
 * construction. The checks cover title, icon and buttons per kind, the size derived from the
 * message label, the 145 minimum width, wrapping, the per-line byte cap taken from two thirds of
 * the work area, button placement for questions, and cutting text taller than the work area.
 * Captions are compared as GBK bytes, and every expected caption is kFraming, the wrapped text,
 * then kFraming again.
 */
#include "controls/TxImageButton.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TRzPanel.h"
#include "msgbox/TfrmMsg.h"
#include "support/TestDriver.h"
#include "toolkit/design/CreateForm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A single line break as the label contains it; kFraming, two of them, opens and closes every
// caption.
const AnsiString kBreak = "\r\n";
const AnsiString kFraming = "\r\n\r\n";

// The dialogs are built and arranged, not shown.
class TfrmMsgLayout : public ::testing::Test {
protected:
    TestDriver m_driver;
};

struct TKindCase {
    unsigned char Kind;
    const char* Title;
    const char* Icon;
    bool NoShown;
    bool CancelShown;
    const char* OkCaption;
};

TEST_F(TfrmMsgLayout, EachKindHasItsTitleIconAndButtons) {
    // Kinds 2 and 3 share title and icon and differ only in the Cancel button; kinds 0 and 1 show
    // OK alone with the same caption.
    const TKindCase cases[] = {
        {0, "信息提示", "imgInformation", false, false, "确  定(&Y)"},
        {1, "错误提示", "imgError", false, false, "确  定(&Y)"},
        {2, "询问提示", "imgQuestion", true, false, "是(&Y)"},
        {3, "询问提示", "imgQuestion", true, true, "是(&Y)"},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        const auto dialog = CreateForm<TfrmMsg>(c.Kind, GBK("请确认本次操作。"), 0);
        EXPECT_EQ(GbkToUtf8(dialog->Caption()), c.Title);
        for (TImage* icon : {dialog->imgInformation, dialog->imgQuestion, dialog->imgError}) {
            EXPECT_EQ(icon->Visible(), icon->Name() == c.Icon) << icon->Name();
            if (icon->Visible()) {
                EXPECT_EQ(icon->BoundsRect(), Bounds(5, 15, 40, 40));
            }
        }
        EXPECT_TRUE(dialog->btnOK->Visible());
        EXPECT_EQ(dialog->btnNo->Visible(), c.NoShown);
        EXPECT_EQ(dialog->btnCancel->Visible(), c.CancelShown);
        EXPECT_EQ(GbkToUtf8(dialog->btnOK->Caption()), c.OkCaption);
        EXPECT_EQ(GbkToUtf8(dialog->btnNo->Caption()), "否(&N)");
        EXPECT_EQ(GbkToUtf8(dialog->btnCancel->Caption()), "取  消(&C)");
        for (TxImageButton* button : {dialog->btnOK, dialog->btnNo, dialog->btnCancel})
            EXPECT_FALSE(button->Down()) << button->Name();
    }
}

TEST_F(TfrmMsgLayout, SizeFollowsTheLabel) {
    const auto dialog = CreateForm<TfrmMsg>(0, GBK("密码修改成功！"), 0);
    const TLabel& label = *dialog->RzLabel1;
    EXPECT_EQ(label.Left(), 50);
    EXPECT_EQ(label.Top(), 0);
    EXPECT_EQ(label.Font().Size(), 11);
    // The height is the label height plus 47, and the width is the label width plus 40 and 30.
    EXPECT_EQ(dialog->Height(), label.Height() + 47);
    EXPECT_EQ(dialog->Width(), 40 + label.Width() + 30);
    // The frame's share of the outer size is our tool-window frame's.
    const TRect frame = dialog->FrameSize();
    // The right panel fills the client area: the outer size less the frame edges that FrameSize
    // reports.
    EXPECT_EQ(dialog->pRight->Width(), dialog->Width() - frame.Left - frame.Right);
    EXPECT_EQ(dialog->pRight->Height(), dialog->Height() - frame.Top - frame.Bottom);
    // OK sits 5 pixels above the panel bottom and is centred with integer halves: for a panel 139
    // wide, Left is 139 / 2 - 79 / 2 = 69 - 39 = 30.
    EXPECT_EQ(dialog->btnOK->Top(), dialog->pRight->Height() - 27 - 5);
    EXPECT_EQ(dialog->btnOK->Left(), dialog->pRight->Width() / 2 - 79 / 2);
    EXPECT_EQ(dialog->btnOK->Width(), 79);
    EXPECT_EQ(dialog->btnOK->Height(), 27);
}

struct TWidthCase {
    const char* Text;
    bool Minimum;   // 145 wide rather than the label's width plus 70
};

TEST_F(TfrmMsgLayout, ShortMessagesAreAtLeast145Wide) {
    // With F = 11 the estimate stays below 145 up to 13 bytes; the width X of the label decides too.
    const TWidthCase cases[] = {
        {"", true},
        {"ok", true},
        {"123456789", true},           // X = 40 + 72 + 30 = 142, W = 99
        {"1234567890abc", false},      // X = 174 although W = 143
        {"1234567890abcd", false},     // 14 bytes: W = 154
        {"保存成功", true},             // X = 40 + 60 + 30 = 130, W = 88
    };
    for (const TWidthCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto dialog = CreateForm<TfrmMsg>(0, Utf8ToGbk(c.Text), 0);
        const int x = 40 + dialog->RzLabel1->Width() + 30;
        // x is the width the label alone would give; for Minimum cases the dialog takes 145, and x
        // must indeed be below it.
        EXPECT_EQ(dialog->Width(), c.Minimum ? 145 : x);
        if (c.Minimum) {
            EXPECT_LT(x, 145);
        }
    }
}

TEST_F(TfrmMsgLayout, EmptyMessageShowsOnlyTheFramingBreaks) {
    const auto dialog = CreateForm<TfrmMsg>(0, "", 0);
    // Even an empty message gets both framings, so the caption is four breaks and the width falls
    // back to the 145 minimum.
    EXPECT_EQ(dialog->RzLabel1->Caption(), kFraming + kFraming);
    EXPECT_EQ(dialog->Width(), 145);
}

// The text is wrapped at the length of its longest line, so that line, here always the 20 x's, is
// exactly full and is followed by an extra break.
TEST_F(TfrmMsgLayout, LongestLineSetsTheWrapLimit) {
    const AnsiString line20(20, 'x');
    struct TCase {
        AnsiString Text;
        AnsiString Wrapped;
    } cases[] = {
        {line20, line20 + kBreak},
        {"ab" + kBreak + line20, "ab" + kBreak + line20 + kBreak},
        {line20 + kBreak + "ab", line20 + kBreak + kBreak + "ab"},
        {"a\rbc", "a" + kBreak + "bc" + kBreak},   // a lone CR breaks and swallows nothing
        {GBK("第一行") + kBreak + GBK("第二行较长一些"), GBK("第一行") + kBreak + GBK("第二行较长一些") + kBreak},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(GbkToUtf8(c.Text));
        const auto dialog = CreateForm<TfrmMsg>(0, c.Text, 0);
        EXPECT_EQ(dialog->RzLabel1->Caption(), kFraming + c.Wrapped + kFraming);
    }
}

TEST_F(TfrmMsgLayout, OverlongLineBreaksAtTwoThirdsOfTheWorkArea) {
    // (1366 div 3) * 2 = 910 pixels; 910 div 11 = 82 bytes a line.
    const AnsiString line(200, 'a');
    const auto dialog = CreateForm<TfrmMsg>(0, line, 0);
    EXPECT_EQ(dialog->RzLabel1->Caption(), kFraming + AnsiString(82, 'a') + kBreak + AnsiString(82, 'a') + kBreak +
                                              AnsiString(36, 'a') + kFraming);
}

TEST_F(TfrmMsgLayout, OverlongChineseLineKeepsEveryCharacterWhole) {
    // 82 is even, so a line of double-byte characters breaks after 41 of them.
    AnsiString text;
    for (int i = 0; i < 50; ++i)
        text += GBK("汉");
    text = "a" + text;   // shifts the characters so that one straddles the limit: 81 + 2 bytes
    const auto dialog = CreateForm<TfrmMsg>(0, text, 0);
    const AnsiString wrapped = dialog->RzLabel1->Caption().substr(kFraming.size());
    const std::size_t firstBreak = wrapped.find(kBreak);
    // One ASCII byte and 40 characters fill 81 bytes; the 41st character would end at byte 83,
    // past the cap of 82, yet the first break comes after 83 bytes, so that character stays whole
    // on the first line.
    ASSERT_EQ(firstBreak, 83u);
    EXPECT_EQ(GbkToUtf8(wrapped.substr(0, firstBreak)).find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(GbkToUtf8(wrapped).find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(TfrmMsgNarrowDesktop, NarrowWorkAreaLowersTheCap) {
    TestDriver driver({0, 0, 300, 728});   // (300 div 3) * 2 = 200; 200 div 11 = 18
    const auto dialog = CreateForm<TfrmMsg>(0, AnsiString(40, 'b'), 0);
    // 40 bytes at 18 a line give 18 + 18 + 4.
    EXPECT_EQ(dialog->RzLabel1->Caption(), kFraming + AnsiString(18, 'b') + kBreak + AnsiString(18, 'b') + kBreak +
                                              AnsiString(4, 'b') + kFraming);
}

TEST_F(TfrmMsgLayout, QuestionButtonsStandAtTheRightEdgeThreeApart) {
    // Both a one-character message and one wider than the buttons are tried, so buttons align from
    // the right whether the label or the buttons set the width.
    for (unsigned char kind : {2, 3}) {
        for (const char* text : {"好", "这是一条足够长的询问消息，用来把对话框撑得比按钮更宽。"}) {
            SCOPED_TRACE(std::to_string(kind) + " " + text);
            const auto dialog = CreateForm<TfrmMsg>(kind, Utf8ToGbk(text), 0);
            const int clientWidth = dialog->pRight->Width();
            const TxImageButton& rightmost = kind == 3 ? *dialog->btnCancel : *dialog->btnNo;
            // The last visible button ends 3 pixels before the client edge, and each button before
            // it ends 3 pixels before its neighbour.
            EXPECT_EQ(rightmost.Left() + rightmost.Width(), clientWidth - 3);
            if (kind == 3) {
                EXPECT_EQ(dialog->btnNo->Left() + dialog->btnNo->Width(), dialog->btnCancel->Left() - 3);
            }
            EXPECT_EQ(dialog->btnOK->Left() + dialog->btnOK->Width(), dialog->btnNo->Left() - 3);
            for (const TxImageButton* button : {dialog->btnOK, dialog->btnNo, dialog->btnCancel}) {
                if (button->Visible()) {
                    // Visible buttons share one top, 32 above the panel bottom: the 27 button
                    // height plus the 5 margin seen in SizeFollowsTheLabel.
                    EXPECT_EQ(button->Top(), dialog->pRight->Height() - 32) << button->Name();
                }
            }
            // No button reaches past the left edge.
            EXPECT_GE(dialog->btnOK->Left(), 3);
        }
    }
}

TEST_F(TfrmMsgLayout, LongQuestionKeepsTheLabelsWidth) {
    const auto dialog = CreateForm<TfrmMsg>(3, GBK("这是一条足够长的询问消息，用来把对话框撑得比按钮更宽。"), 0);
    // Question width is 3 * 40 plus the label width plus 30, which is 80 more than kind 0's 40 +
    // label + 30.
    EXPECT_EQ(dialog->Width(), 3 * 40 + dialog->RzLabel1->Width() + 30);
}

}

// 2000 lines far exceed the work area; the dialog must fit, yet come within three font sizes of
// the work-area height, so little room is left unused.
TEST_F(TfrmMsgLayout, AMessageTallerThanTheWorkAreaIsCutWithAnEllipsisAndTheDialogFits) {
    const int workAreaHeight = m_driver.Platform().WorkArea().Height();
    AnsiString text;
    for (int i = 0; i < 2000; ++i)
        text += "line " + std::to_string(i) + kBreak;
    const auto created = CreateForm<TfrmMsg>(0, text, 0);
    TfrmMsg& dialog = *created;
    const AnsiString& caption = dialog.RzLabel1->Caption();
    EXPECT_LE(dialog.Height(), workAreaHeight);
    EXPECT_GT(dialog.Height(), workAreaHeight - 3 * dialog.RzLabel1->Font().Size()) << "no room wasted";
    // The caption must end with the ellipsis and then the closing framing, start with the first
    // line straight after the opening framing, and no longer hold the last line.
    EXPECT_EQ(caption.rfind(GBK("…") + kFraming), caption.size() - kFraming.size() - GBK("…").size());
    EXPECT_EQ(caption.find("line 0\r\n"), kFraming.size());
    EXPECT_EQ(caption.find("line 1999"), AnsiString::npos);
    // After the cut, OK must still lie wholly inside the right panel.
    EXPECT_LE(dialog.btnOK->Top() + dialog.btnOK->Height(), dialog.pRight->Height());
}
