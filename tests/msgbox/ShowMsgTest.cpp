/*
 * Checks what ShowMsg returns for each kind and preselection code, driving the modal dialog
 * through TestDriver with keys, clicks, the close box and a close request. The parameterised test
 * first checks which of btnOK, btnNo and btnCancel is shown down, then performs one action. The
 * expected results are 1 for OK on kinds 0 and 1, 6 and 7 for the two buttons of kinds 2 and 3,
 * and 2 for closing or cancelling. Further tests cover keys that must do nothing, freeing the
 * dialog when its modal loop fails, and a dialog shown from inside another dialog's step.
 */
#include "controls/TxImageButton.h"
#include "msgbox/ShowMsg.h"
#include "msgbox/TfrmMsg.h"
#include "support/TestDriver.h"
#include "toolkit/TApplication.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Each value maps to one driver call in the switch of EndsWithTheResultOfWhatClosedIt; ShiftEnter
// presses Return with both Shift and Ctrl held.
enum class TAction { Enter, ShiftEnter, Space, ClickOK, ClickNo, ClickCancel, CloseBox, CloseRequest };

struct TModalCase {
    const char* Name;
    unsigned char Kind;
    int Code;
    const char* Pressed;   // the button shown down when the dialog opens, "" for none
    TAction Action;
    // The value ShowMsg must return for the case: 1, 2, 6 or 7 in the cases below.
    int Result;
};

void PrintTo(const TModalCase& c, std::ostream* os) { *os << c.Name; }

class ShowMsgResult : public ::testing::TestWithParam<TModalCase> {
protected:
    TestDriver m_driver;
};

// The cast is to a reference, so it throws std::bad_cast if the named control is not a
// TxImageButton.
bool IsDown(TCustomForm& form, const char* name) {
    return dynamic_cast<TxImageButton&>(TestDriver::Find(form, name)).Down();
}

TEST_P(ShowMsgResult, EndsWithTheResultOfWhatClosedIt) {
    const TModalCase& c = GetParam();
    m_driver.OnNextModal([&](TCustomForm& form) {
        for (const char* name : {"btnOK", "btnNo", "btnCancel"})
            EXPECT_EQ(IsDown(form, name), std::string(name) == c.Pressed) << name;
        switch (c.Action) {
        case TAction::Enter: m_driver.PressKey(VK_RETURN); break;
        case TAction::ShiftEnter: m_driver.PressKey(VK_RETURN, ssShift | ssCtrl); break;
        case TAction::Space: m_driver.PressKey(VK_SPACE); break;
        case TAction::ClickOK: m_driver.Click("btnOK"); break;
        case TAction::ClickNo: m_driver.Click("btnNo"); break;
        case TAction::ClickCancel: m_driver.Click("btnCancel"); break;
        case TAction::CloseBox: m_driver.ClickCloseBox(form); break;
        case TAction::CloseRequest: m_driver.RequestClose(form); break;
        }
    });
    EXPECT_EQ(ShowMsg(c.Kind, GBK("确定要继续吗？"), c.Code), c.Result);
    // After ShowMsg returns, every queued step must have run and no form may remain, so the dialog
    // was destroyed before the call returned.
    EXPECT_FALSE(m_driver.StepsLeft());
    EXPECT_TRUE(Application->Forms().empty());
}

// Code picks the preselected button per kind: for kind 2, code 1 gives btnNo and code 2 gives
// none; for kind 3, code 2 gives btnCancel, code 1 gives btnNo and code 7 gives none. With nothing
// preselected, Enter still ends the dialog, but with 2.
INSTANTIATE_TEST_SUITE_P(
    KindsAndCodes, ShowMsgResult,
    ::testing::Values(
        TModalCase{"Info_Enter", 0, 0, "btnOK", TAction::Enter, 1},
        TModalCase{"Info_ModifiedEnter", 0, 0, "btnOK", TAction::ShiftEnter, 1},
        TModalCase{"Info_Space", 0, 0, "btnOK", TAction::Space, 1},
        TModalCase{"Info_Click", 0, 0, "btnOK", TAction::ClickOK, 1},
        TModalCase{"Info_CloseBox", 0, 0, "btnOK", TAction::CloseBox, 2},
        TModalCase{"Info_CloseRequest", 0, 0, "btnOK", TAction::CloseRequest, 2},
        TModalCase{"Error_Enter", 1, 0, "btnOK", TAction::Enter, 1},
        TModalCase{"Error_CloseBox", 1, 0, "btnOK", TAction::CloseBox, 2},
        TModalCase{"Question_Code0_Space", 2, 0, "btnOK", TAction::Space, 6},
        TModalCase{"Question_Code1_Enter", 2, 1, "btnNo", TAction::Enter, 7},
        TModalCase{"Question_Code1_ClickYes", 2, 1, "btnNo", TAction::ClickOK, 6},
        TModalCase{"Question_Code1_ClickNo", 2, 1, "btnNo", TAction::ClickNo, 7},
        TModalCase{"Question_Code1_CloseBox", 2, 1, "btnNo", TAction::CloseBox, 2},
        TModalCase{"Question_Code2_EnterWithoutCancelButton", 2, 2, "", TAction::Enter, 2},
        TModalCase{"QuestionCancel_Code2_Enter", 3, 2, "btnCancel", TAction::Enter, 2},
        TModalCase{"QuestionCancel_Code2_ClickYes", 3, 2, "btnCancel", TAction::ClickOK, 6},
        TModalCase{"QuestionCancel_Code2_ClickNo", 3, 2, "btnCancel", TAction::ClickNo, 7},
        TModalCase{"QuestionCancel_Code2_ClickCancel", 3, 2, "btnCancel", TAction::ClickCancel, 2},
        TModalCase{"QuestionCancel_Code1_Space", 3, 1, "btnNo", TAction::Space, 7},
        TModalCase{"QuestionCancel_Code7_CloseBox", 3, 7, "", TAction::CloseBox, 2}),
    [](const ::testing::TestParamInfo<TModalCase>& info) { return std::string(info.param.Name); });

// Keys that select nothing leave the dialog open; the step after them still finds it modal.
void ExpectStillOpen(TestDriver& driver, TCustomForm& dialog) {
    // The step runs on the next modal form; comparing addresses proves the keys queued before it
    // left this same dialog open.
    driver.Then([&dialog](TCustomForm& form) { EXPECT_EQ(&form, &dialog); });
}

TEST(ShowMsgKeys, CodeThatDoesNotFitInformationPreselectsNothingAndIgnoresEnter) {
    TestDriver driver;
    driver.OnNextModal([&](TCustomForm& form) {
        for (const char* name : {"btnOK", "btnNo", "btnCancel"})
            EXPECT_FALSE(IsDown(form, name)) << name;
        driver.PressKey(VK_RETURN);
        driver.PressKey(VK_SPACE);
        ExpectStillOpen(driver, form);
        // The dialog is finally closed with OK, so the result 1 shows that Return and Space chose
        // nothing.
        driver.Then([&](TCustomForm&) { driver.Click("btnOK"); });
    });
    EXPECT_EQ(ShowMsg(0, GBK("操作完成"), 1), 1);
}

TEST(ShowMsgKeys, EscapeAndAcceleratorsDoNothing) {
    TestDriver driver;
    driver.OnNextModal([&](TCustomForm& form) {
        driver.PressKey(VK_ESCAPE);
        driver.PressKey('N');
        driver.PressKey('C');
        driver.PressKey('N', ssAlt);
        ExpectStillOpen(driver, form);
        driver.Then([&](TCustomForm&) { driver.PressKey(VK_RETURN); });
    });
    // Return at the end gives 6, so kind 3 with code 0 preselects OK, while Escape, the letters
    // and Alt+N changed nothing.
    EXPECT_EQ(ShowMsg(3, GBK("是否保存？"), 0), 6);
}

TEST(ShowMsgLifetime, DialogIsFreedWhenShowingFails) {
    TestDriver driver;   // no step: the modal loop's wait for input fails
    EXPECT_THROW(ShowMsg(0, GBK("无人应答"), 0), Exception);
    // Both lists are empty, so the dialog was freed and left the modal stack even though ShowMsg
    // threw.
    EXPECT_TRUE(Application->Forms().empty());
    EXPECT_TRUE(Application->ModalForms().empty());
}

TEST(ShowMsgLifetime, NestedMessageReturnsToTheOuterOne) {
    TestDriver driver;
    int inner = -1;
    // The first step opens an inner kind 1 message from inside the outer dialog's step; the next
    // OnNextModal step is taken by that inner dialog and presses Return, which gives 1.
    driver.OnNextModal([&](TCustomForm&) { inner = ShowMsg(1, GBK("内层"), 0); });
    driver.OnNextModal([&](TCustomForm&) { driver.PressKey(VK_RETURN); });
    // Once the inner dialog has closed, this step meets the outer dialog again, identified by its
    // caption, and clicks No, so the outer call returns 7.
    driver.Then([&](TCustomForm& form) {
        EXPECT_EQ(GbkToUtf8(form.Caption()), "询问提示");
        driver.Click("btnNo");
    });
    EXPECT_EQ(ShowMsg(2, GBK("外层"), 0), 7);
    EXPECT_EQ(inner, 1);
}

}
