// The password dialog driven on the headless desktop as a person would use it (typing, Tab, the
// arrow keys and clicks), against a real SQLite file.
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "db/TConnection.h"
#include "db/TestDatabase.h"
#include "graphics/DeviceScale.h"
#include "msgbox/ShownMessage.h"
#include "password/StoredPasswordDecoder.h"
#include "password/TfrmEditPassord.h"
#include "support/TestDriver.h"
#include "toolkit/TApplication.h"
#include "toolkit/design/CreateForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One row per situation the tests need: the administrator code, the same code with a leading
// blank, a code containing a quote beside the code before that quote, and two rows sharing one
// code. Some rows keep old hint values so that tests can see whether they survive.
const char kAccounts[] = R"(
CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014003 TEXT, S014008 TEXT, S014009 TEXT);
INSERT INTO S014 VALUES ('system', 'OLD-system', '系统管理员', 'old question', 'old answer');
INSERT INTO S014 VALUES (' system', 'OLD-blank', '', 'old question', 'old answer');
INSERT INTO S014 VALUES ('lina', 'OLD-lina', '李娜', 'old question', 'old answer');
INSERT INTO S014 VALUES ('wang''s', 'OLD-wang', '王芳', '', '');
INSERT INTO S014 VALUES ('wang', 'OLD-wang-plain', '王', '', '');
INSERT INTO S014 VALUES ('twin', 'OLD-first', '', '', '');
INSERT INTO S014 VALUES ('twin', 'OLD-second', '', '', '');
)";

// The entries of the question list in order; Input::question indexes it and is reached by pressing
// Down that many times from the first.
const char* const kQuestions[] = {"--选择一个问题--", "身份证号码的最后4位？", "您的第一所学校的名称？",
                                  "您最喜欢读的书？", "出生地？"};

// What the user types and picks before pressing OK.
struct Input {
    std::string newPassword;
    std::string confirmation;
    // 0 leaves the list at its first entry, which counts as no question chosen, so the old hint
    // columns are kept.
    int question = 0;
    std::string answer;
};

// What the user saw: the message (UTF-8, empty for none) and, when the dialog stayed open, the
// control that had the focus afterwards.
struct Outcome {
    std::string message;
    // Derived from focus after ShowModal returns, so it is true exactly when the cancel step
    // recorded no focus.
    bool closed = false;
    std::string focus;
};

class EditPasswordDialog : public ::testing::Test {
protected:
    // Tests that build their own TestDatabase pass it here instead of m_database.
    void Open(const TestDatabase& database) { m_connection.Open(database.ConnectionString()); }
    // Shows the dialog for lina on the open connection, modally, and frees it after.
    TModalResult ShowDialogForLina() {
        const auto dialog = CreateForm<TfrmEditPassord>();
        dialog->SetConnection(&m_connection);
        dialog->SetUserCode("lina");
        return dialog->ShowModal();
    }

    // Fills the dialog through the keyboard in its tab order (new password, confirmation,
    // answer, question list) and presses OK.
    void Fill(const Input& input) {
        // Empty fields are skipped but still tabbed past, so later text lands in the right
        // control.
        if (!input.newPassword.empty())
            m_driver.Type(input.newPassword);
        m_driver.PressKey(VK_TAB);
        if (!input.confirmation.empty())
            m_driver.Type(input.confirmation);
        m_driver.PressKey(VK_TAB);
        if (!input.answer.empty())
            m_driver.Type(input.answer);
        m_driver.PressKey(VK_TAB);
        // Down from the first entry selects kQuestions[input.question].
        for (int i = 0; i < input.question; ++i)
            m_driver.PressKey(VK_DOWN);
        m_driver.Click("xImgOk");
    }

    // Shows the dialog for `user`, submits `input` once, confirms the message if one appears,
    // and cancels the dialog if it stayed open.
    Outcome Submit(const std::string& user, const Input& input, bool expectMessage = true) {
        Outcome outcome;
        // Steps run in queue order: filling and OK on the dialog, then the message if one is
        // expected, then the Then step on whatever is modal next.
        m_driver.OnNextModal([&](TCustomForm&) { Fill(input); });
        if (expectMessage) {
            m_driver.OnNextModal([&](TCustomForm& message) {
                outcome.message = ShownMessage(message);
                m_driver.Click("btnOK");
            });
        }
        const auto dialog = CreateForm<TfrmEditPassord>();
        dialog->SetConnection(&m_connection);
        dialog->SetUserCode(Utf8ToGbk(user));
        // If this step meets another form, or never runs because the dialog has already closed,
        // focus stays empty; otherwise the focused control's name is recorded and the dialog
        // cancelled.
        m_driver.Then([&](TCustomForm& form) {
            if (&form != dialog.get())
                return;
            TWinControl* focus = dialog->ActiveControl();
            outcome.focus = focus ? focus->Name() : "(none)";
            m_driver.Click("xImgNo");
        });
        dialog->ShowModal();
        outcome.closed = outcome.focus.empty();
        return outcome;
    }

    std::string Stored(const std::string& column, const std::string& user) {
        // The user code goes into the SQL as text, so callers double a quote themselves; ordering
        // by rowid makes a duplicate code yield its earliest row first.
        return m_database.Scalar("SELECT " + column + " FROM S014 WHERE S014001 = '" + user + "' ORDER BY rowid")
            .value_or("(null)");
    }

    TestDriver m_driver;
    TestDatabase m_database{kAccounts};
    TConnection m_connection;
};

struct RefusalCase {
    const char* name;
    const char* user;
    Input input;
    const char* message;
    const char* focus;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Mixes the fixture into a parameterised test, so each refusal case gets a fresh database,
// connection and driver.
class Refusal : public EditPasswordDialog, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, ShowsItsMessageKeepsTheDialogOpenAndWritesNothing) {
    const RefusalCase& c = GetParam();
    Open(m_database);
    // Every password and hint concatenated into one string, taken before and after, so a write to
    // any row shows up.
    std::string before = m_database.Scalar("SELECT group_concat(S014002 || S014008 || S014009) FROM S014").value();

    Outcome outcome = Submit(c.user, c.input);

    EXPECT_EQ(outcome.message, c.message);
    EXPECT_FALSE(outcome.closed);
    EXPECT_EQ(outcome.focus, c.focus);
    EXPECT_EQ(m_database.Scalar("SELECT group_concat(S014002 || S014008 || S014009) FROM S014").value(), before);
}

// The cases fix the order of the checks. A blank answer for a chosen question is refused before
// the passwords are looked at. The administrator rules, matched here regardless of letter case,
// come before the empty and mismatch checks. Passwords are compared after trimming, as " 739 "
// shows, but with case kept.
INSTANTIATE_TEST_SUITE_P(
    CheckOrder, Refusal,
    ::testing::Values(
        RefusalCase{"BlankAnswerComesFirst", "lina", {"", "", 2, "   "}, "密码提示答案不能为空！", "edtNewPassword"},
        RefusalCase{"AdministratorWithoutQuestion", "system", {"", "", 0, ""},
                    "系统管理员必须设置密码提示问题以及答案！", "edtNewPassword"},
        RefusalCase{"AdministratorInOtherCase", "SYSTEM", {"abc", "abc", 0, ""},
                    "系统管理员必须设置密码提示问题以及答案！", "edtNewPassword"},
        RefusalCase{"AdministratorMixedCase", "System", {"abc", "abc", 0, ""},
                    "系统管理员必须设置密码提示问题以及答案！", "edtNewPassword"},
        RefusalCase{"Administrator739WithBlanks", "system", {" 739 ", "739", 1, "1234"},
                    "系统管理员密码不能再设置为【739】！", "edtNewPassword"},
        RefusalCase{"EmptyBeforeMismatch", "lina", {"   ", "abc", 0, ""}, "新密码不允许为空,请重新输入!", "edtNewPassword"},
        RefusalCase{"CaseMatters", "lina", {"Secret", "secret", 0, ""}, "两次输入的密码不一致,请重新输入!",
                    "edtReNewPassword"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(EditPasswordDialog, StoresTheTrimmedPasswordAndKeepsTheHintWhenNoQuestionIsChosen) {
    Open(m_database);
    // Blanks on either side are trimmed before comparing and storing, so the two differently
    // padded entries match; with question 0 the old hint columns stay.
    Outcome outcome = Submit("lina", {"  Pay2026!", "Pay2026!  ", 0, ""});

    EXPECT_EQ(outcome.message, "密码修改成功!");
    EXPECT_TRUE(outcome.closed);
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "lina")), "Pay2026!");
    EXPECT_EQ(Stored("S014008", "lina"), "old question");
    EXPECT_EQ(Stored("S014009", "lina"), "old answer");
}

TEST_F(EditPasswordDialog, TheAdministratorStoresPasswordQuestionAndTrimmedAnswer) {
    Open(m_database);
    // Question 4 is the last list entry; the answer is stored trimmed.
    Outcome outcome = Submit("system", {"Root#1", "Root#1", 4, "  上海  "});

    EXPECT_EQ(outcome.message, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "system")), "Root#1");
    EXPECT_EQ(Stored("S014008", "system"), kQuestions[4]);
    EXPECT_EQ(Stored("S014009", "system"), "上海");
}

TEST_F(EditPasswordDialog, OnlyTheExactAdministratorCodeIsTheAdministratorAndOthersMaySet739) {
    Open(m_database);
    // A leading blank makes the code differ from the administrator's, so 739 is accepted, and the
    // row with the exact code keeps its password.
    EXPECT_EQ(Submit(" system", {"739", "739", 0, ""}).message, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", " system")), "739");
    EXPECT_EQ(Stored("S014002", "system"), "OLD-system");
}

TEST_F(EditPasswordDialog, AQuoteInTheUserCodeSelectsExactlyThatRow) {
    Open(m_database);
    EXPECT_EQ(Submit("wang's", {"q'uote", "q'uote", 0, ""}).message, "密码修改成功!");
    // The quote is doubled only inside the SQL literal; the changed row is the one whose code
    // contains a single quote.
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "wang''s")), "q'uote");
    // The row whose code is the text before the quote keeps its password, so the quote did not cut
    // the match short.
    EXPECT_EQ(Stored("S014002", "wang"), "OLD-wang-plain");
}

TEST_F(EditPasswordDialog, AnUnknownUserIsToldThatNothingChangedAndTheDialogCloses) {
    Open(m_database);
    // An unknown code still gets a message and closes the dialog, and the rows of other accounts
    // stay as they were.
    Outcome outcome = Submit("nobody", {"abc", "abc", 0, ""});
    EXPECT_TRUE(outcome.closed);
    EXPECT_EQ(outcome.message, "没有找到当前用户的账户，密码没有修改！");
    EXPECT_EQ(Stored("S014002", "lina"), "OLD-lina");
}

TEST_F(EditPasswordDialog, OfTwoRowsWithTheSameCodeOnlyTheFirstChanges) {
    Open(m_database);
    EXPECT_EQ(Submit("twin", {"abc", "abc", 0, ""}).message, "密码修改成功!");
    // rowid order tells the two rows apart: the earlier one gets the new password and the later
    // keeps its own.
    EXPECT_EQ(stored_password::DecodeAsciiPassword(
                  m_database.Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'twin' ORDER BY rowid LIMIT 1").value()),
              "abc");
    EXPECT_EQ(m_database.Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'twin' ORDER BY rowid LIMIT 1 OFFSET 1"),
              "OLD-second");
}

TEST_F(EditPasswordDialog, AFailedUpdateWritesNothingAndASecondOkTriesAgain) {
    // This table has no S014008, so an update that writes a question fails, while one that writes
    // no question can still succeed.
    TestDatabase withoutQuestion("CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014009 TEXT);"
                                 "INSERT INTO S014 VALUES ('lina', 'OLD-lina', '');");
    Open(withoutQuestion);
    std::string first, second;
    m_driver.OnNextModal([&](TCustomForm&) { Fill({"abc", "abc", 1, "1234"}); });
    m_driver.OnNextModal([&](TCustomForm& message) {
        first = ShownMessage(message);
        m_driver.Click("btnOK");
    });
    // The typed texts are still there: going back to no question is enough for the second try.
    // The focus is in the new password again, three tab stops before the question list.
    m_driver.Then([&](TCustomForm&) {
        // Three Tabs from the new password reach the question list, and Home returns it to the
        // first entry, so the second OK writes no question.
        for (int i = 0; i < 3; ++i)
            m_driver.PressKey(VK_TAB);
        m_driver.PressKey(VK_HOME);
        m_driver.Click("xImgOk");
    });
    m_driver.OnNextModal([&](TCustomForm& message) {
        second = ShownMessage(message);
        m_driver.Click("btnOK");
    });
    ShowDialogForLina();

    EXPECT_EQ(first, "密码修改错误,请重试!");
    EXPECT_EQ(second, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(
                  withoutQuestion.Scalar("SELECT S014002 FROM S014 WHERE S014001 = 'lina'").value()),
              "abc");
}

TEST_F(EditPasswordDialog, AFailedUpdateLeavesEvenThePasswordUnchanged) {
    TestDatabase withoutQuestion("CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014009 TEXT);"
                                 "INSERT INTO S014 VALUES ('lina', 'OLD-lina', '');");
    Open(withoutQuestion);
    Outcome outcome = Submit("lina", {"abc", "abc", 1, "1234"});
    EXPECT_EQ(outcome.message, "密码修改错误,请重试!");
    EXPECT_EQ(outcome.focus, "edtNewPassword");
    // Even the password column keeps its old value, so the failed update wrote neither the
    // password nor the question.
    EXPECT_EQ(withoutQuestion.Scalar("SELECT S014002 FROM S014"), "OLD-lina");
}

TEST_F(EditPasswordDialog, LooksAsDesignedWithTheDefaultSkin) {
    Open(m_database);
    // The initial text makes the test fail when the dialog never opens, because CompareGolden
    // returns "" only on a match.
    std::string difference = "the dialog was not shown";
    m_driver.OnNextModal([&](TCustomForm& form) {
        difference = TestDriver::CompareGolden(form, "password/TfrmEditPassord");
        m_driver.Click("xImgNo");
    });
    ShowDialogForLina();
    EXPECT_EQ(difference, "");
}

// The dialog's image as it opened, and where its label lbl5 lies in it, in units.
struct Shown {
    TBitmap image;
    TRect label;
};

// Of the pixels in `area` that differ from its top-left pixel (the background), the bounding box.
TRect InkBox(const TBitmap& image, const TRect& area) {
    const TColor paper = image.GetPixel(area.Left, area.Top);
    TRect box{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (image.GetPixel(x, y) != paper)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    return box;
}

// Whether some 2x2 block of `area` (at even pixels) has two colours: detail finer than a unit.
bool HasDetailFinerThanUnits(const TBitmap& image, const TRect& area) {
    // At scale 2 one unit covers a 2x2 block: text drawn at unit resolution and then enlarged
    // would fill each block with one colour, so a two-colour block shows true double-size drawing.
    // A trailing odd row or column is not examined.
    for (int y = area.Top; y + 1 < area.Bottom; y += 2)
        for (int x = area.Left; x + 1 < area.Right; x += 2) {
            const TColor c = image.GetPixel(x, y);
            if (image.GetPixel(x + 1, y) != c || image.GetPixel(x, y + 1) != c || image.GetPixel(x + 1, y + 1) != c)
                return true;
        }
    return false;
}

TEST_F(EditPasswordDialog, AtTwiceTheScaleIsTwiceTheSizeWithItsTextDrawnAtTwiceTheSize) {
    Open(m_database);
    // Shows the dialog once at the current scale, optionally checks it against a golden image, and
    // returns its image and lbl5's rectangle relative to the window.
    auto show = [&](const char* golden) {
        Shown shown;
        m_driver.OnNextModal([&](TCustomForm& form) {
            if (golden) {
                EXPECT_EQ(TestDriver::CompareGolden(form, golden), "");
            }
            shown.image = TestDriver::WindowImage(form);
            const TControl& label = TestDriver::Find(form, "lbl5");
            const TPoint at = label.ClientToScreen({0, 0});
            // The label's screen origin less the form's position places it relative to the window.
            shown.label = Bounds(at.X - form.Left(), at.Y - form.Top(), label.Width(), label.Height());
            m_driver.Click("xImgNo");
        });
        EXPECT_EQ(ShowDialogForLina(), mrCancel);
        return shown;
    };
    const Shown single = show(nullptr);
    m_driver.SetDesktopScale(2.0);
    const Shown twice = show("password/TfrmEditPassord_2x");

    EXPECT_EQ(twice.image.Width(), 2 * single.image.Width());
    EXPECT_EQ(twice.image.Height(), 2 * single.image.Height());
    // The label rectangle is in units and so is equal at both scales; EdgesToPixels turns it into
    // the pixels of the 2x image.
    EXPECT_EQ(twice.label, single.label);
    const TRect label = DeviceScale::EdgesToPixels(twice.label, 2.0);
    const TRect singleInk = InkBox(single.image, single.label), twiceInk = InkBox(twice.image, label);
    ASSERT_FALSE(singleInk.IsEmpty());
    // A tolerance of 3 pixels allows for rounding in text drawn at twice the size.
    EXPECT_NEAR(twiceInk.Width(), 2 * singleInk.Width(), 3);
    EXPECT_NEAR(twiceInk.Height(), 2 * singleInk.Height(), 3);
    EXPECT_TRUE(HasDetailFinerThanUnits(twice.image, label));
}

TEST_F(EditPasswordDialog, CancelAndTheCloseButtonWriteNothing) {
    Open(m_database);
    // Both the cancel button and the close button must end the dialog with mrCancel after two
    // fields were typed.
    for (const char* closer : {"xImgNo", "xImgClose"}) {
        m_driver.OnNextModal([&](TCustomForm&) {
            m_driver.Type("abc");
            m_driver.PressKey(VK_TAB);
            m_driver.Type("abc");
            m_driver.Click(closer);
        });
        EXPECT_EQ(ShowDialogForLina(), mrCancel) << closer;
        EXPECT_EQ(Stored("S014002", "lina"), "OLD-lina") << closer;
    }
}


// Beyond the buttons: Enter in a field runs OK's handler, Escape runs Cancel's.
TEST_F(EditPasswordDialog, EnterRunsOkAndEscapeRunsCancelFromTheFields) {
    Open(m_database);
    std::string message;
    m_driver.OnNextModal([&](TCustomForm&) {
        m_driver.Type("Key2026");
        m_driver.PressKey(VK_TAB);
        m_driver.Type("Key2026");
        // Return in the confirmation field submits like OK, with the answer left blank and no
        // question chosen.
        m_driver.PressKey(VK_RETURN);
    });
    m_driver.OnNextModal([&](TCustomForm& box) {
        message = ShownMessage(box);
        m_driver.Click("btnOK");
    });
    ShowDialogForLina();
    EXPECT_EQ(message, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "lina")), "Key2026");

    m_driver.OnNextModal([&](TCustomForm&) {
        m_driver.Type("other");
        // Escape after typing ends with mrCancel and leaves the password stored by the first run.
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(ShowDialogForLina(), mrCancel);
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "lina")), "Key2026");
}

}

namespace {

// The controls of `parent` that the hint must not cover: every visible one but the hint itself.
std::vector<const TControl*> OtherControls(const TWinControl& parent, const TControl& hint) {
    // Collects every visible control of the parent other than the hint; the hint is tested against
    // each one for overlap.
    std::vector<const TControl*> others;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (const TControl* c = parent.Controls(i); c != &hint && c->Visible())
            others.push_back(c);
    return others;
}

}

TEST_F(EditPasswordDialog, WithCapsLockOnTheFocusedPasswordFieldShowsTheSignAndTheHintBesideIt) {
    Open(m_database);
    // On before the dialog opens, as the system reports it.
    m_driver.Platform().SetCapsLock(true);
    std::vector<std::string> shownBeside;
    std::string difference = "the dialog was not shown";
    // For each step, records "(hidden)" or the name of the control beside the hint, and checks
    // that the hint lies within Panel1 and overlaps no other visible control.
    auto look = [&](TfrmEditPassord& dialog) {
        TLabel& hint = *dialog.lblCapsLock;
        if (!hint.Visible()) {
            shownBeside.push_back("(hidden)");
            return;
        }
        EXPECT_EQ(hint.Caption(), GBK("大写锁定已打开"));
        EXPECT_GE(hint.Left(), 0);
        EXPECT_GE(hint.Top(), 0);
        EXPECT_LE(hint.BoundsRect().Right, dialog.Panel1->ClientWidth());
        std::string beside;
        for (const TControl* other : OtherControls(*dialog.Panel1, hint)) {
            EXPECT_TRUE(other->BoundsRect().Intersect(hint.BoundsRect()).IsEmpty()) << other->Name();
            const TRect r = other->BoundsRect();
            // A control is beside the hint when it ends at or before the hint's left edge and
            // shares some of its rows; the last such control in Panel1's order wins.
            if (r.Right <= hint.Left() && r.Top < hint.BoundsRect().Bottom && r.Bottom > hint.Top())
                beside = other->Name();
        }
        shownBeside.push_back(beside);
    };
    m_driver.OnNextModal([&](TCustomForm& form) {
        auto& dialog = static_cast<TfrmEditPassord&>(form);
        look(dialog);
        difference = TestDriver::CompareGolden(form, "password/TfrmEditPassord_CapsLock");
        m_driver.PressKey(VK_TAB);
    });
    m_driver.Then([&](TCustomForm& form) {
        look(static_cast<TfrmEditPassord&>(form));
        // Caps Lock off must hide the hint even though the focus is still in a password field.
        m_driver.Platform().SetCapsLock(false);
    });
    m_driver.Then([&](TCustomForm& form) {
        look(static_cast<TfrmEditPassord&>(form));
        m_driver.Platform().SetCapsLock(true);
        m_driver.PressKey(VK_TAB);   // to the answer field
    });
    m_driver.Then([&](TCustomForm& form) {
        look(static_cast<TfrmEditPassord&>(form));
        m_driver.Click("xImgNo");
    });
    ShowDialogForLina();
    // One entry per step: beside the new password, beside the confirmation, hidden with Caps Lock
    // off, and hidden in the answer field although Caps Lock is on again.
    EXPECT_EQ(shownBeside, (std::vector<std::string>{"edtNewPassword", "edtReNewPassword", "(hidden)", "(hidden)"}));
    EXPECT_EQ(difference, "");
}

TEST_F(EditPasswordDialog, APastedPasswordIsStoredAsTypedAndTheAnswerFieldTakesPasteToo) {
    Open(m_database);
    // The clipboard holds two lines, but each field keeps only the text before the line break, as
    // the stored password and answer show.
    m_driver.Platform().OfferSelection(platform::Selection::Clipboard, "Pasted-Key1\nsecond line");
    m_driver.OnNextModal([&](TCustomForm&) {
        // Ctrl+V into the new password, Shift+Insert into the confirmation, Ctrl+V into the
        // answer, then Down selects the first real question so the answer is stored.
        m_driver.PressKey('V', ssCtrl);
        m_driver.PressKey(VK_TAB);
        m_driver.PressKey(VK_INSERT, ssShift);
        m_driver.PressKey(VK_TAB);
        m_driver.PressKey('V', ssCtrl);
        m_driver.PressKey(VK_TAB);
        m_driver.PressKey(VK_DOWN);
        m_driver.Click("xImgOk");
    });
    std::string message;
    m_driver.OnNextModal([&](TCustomForm& box) {
        message = ShownMessage(box);
        m_driver.Click("btnOK");
    });
    ShowDialogForLina();
    EXPECT_EQ(message, "密码修改成功!");
    EXPECT_EQ(Stored("S014009", "lina"), "Pasted-Key1");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "lina")), "Pasted-Key1");
}

TEST_F(EditPasswordDialog, TheQuestionListShowsEveryQuestionWhole) {
    Open(m_database);
    std::string difference = "the list was not shown";
    // Clicking the list opens its drop-down as the next modal form, which the next step compares
    // and closes with Escape; the dialog is then cancelled.
    m_driver.OnNextModal([&](TCustomForm&) { m_driver.Click("cbb_WenTi"); });
    m_driver.OnNextModal([&](TCustomForm& list) {
        difference = TestDriver::CompareGolden(list, "password/cbb_WenTi_DropDown");
        m_driver.PressKey(VK_ESCAPE);
    });
    m_driver.Then([&](TCustomForm&) { m_driver.Click("xImgNo"); });
    ShowDialogForLina();
    EXPECT_EQ(difference, "");
}
