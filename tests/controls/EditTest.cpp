#include "support/TestDriver.h"
#include "controls/TEdit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace {

struct EditForm : TForm {
    TEdit* edit;
    TEdit* other;
    EditForm() : TForm(nullptr) {
        SetBorderStyle(bsNone);
        SetBounds(0, 0, 300, 80);
        edit = new TEdit(this);
        edit->SetName("Edit");
        edit->SetParent(this);
        edit->SetBounds(10, 10, 173, 22);
        other = new TEdit(this);
        other->SetName("Other");
        other->SetParent(this);
        other->SetBounds(10, 40, 173, 22);
    }
};

// Runs `steps` (each queues input) one after another on a shown edit form, then closes it.
void RunSteps(EditForm& form, TestDriver& driver, std::vector<std::function<void()>> steps) {
    for (auto& step : steps)
        driver.Then([step](TCustomForm&) { step(); });
    driver.Then([](TCustomForm& f) { f.SetModalResult(mrOk); });
    form.ShowModal();
}

TEST(Edit, TypedTextGoesToTheFocusedEditThroughTheTextInput) {
    TestDriver driver;
    EditForm form;
    RunSteps(form, driver, {[&] { driver.Type("ab"); }, [&] { driver.PressKey(VK_TAB); }, [&] { driver.Type("中文c"); }});
    EXPECT_EQ(form.edit->Text(), "ab");
    EXPECT_EQ(form.other->Text(), GBK("中文c"));
}

TEST(Edit, TheCaretBlinksEvery530MillisecondsAndIsSolidAgainAfterEveryKey) {
    using namespace std::chrono_literals;
    TestDriver driver;
    EditForm form;
    // The empty edit's caret column: its left, the sunken border (2) and the margin (1).
    const TPoint caret{10 + 3, 10 + 11};
    auto caretShown = [&] { return TestDriver::WindowImage(form).GetPixel(caret.X, caret.Y) == clBlack; };
    std::vector<bool> seen;
    RunSteps(form, driver, {
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(529ms); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(1ms); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(300ms); driver.PressKey(VK_HOME); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(529ms); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(1ms); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(530ms); },
        [&] { seen.push_back(caretShown()); },
    });
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, true, true, false, true}));
}

TEST(Edit, TheCaretTakesTheSystemsBlinkTimeAndStaysSolidWhenBlinkingIsOff) {
    using namespace std::chrono_literals;
    const struct {
        std::optional<std::chrono::milliseconds> blinkTime;
        std::vector<bool> seen;   // at 0, 249, 250, 499, 500 and 1500 ms
    } cases[] = {
        {250ms, {true, true, false, false, true, false}},
        {std::nullopt, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        TestDriver driver;
        driver.Platform().SetCaretBlinkTime(c.blinkTime);
        EditForm form;
        const TPoint caret{10 + 3, 10 + 11};
        auto caretShown = [&] { return TestDriver::WindowImage(form).GetPixel(caret.X, caret.Y) == clBlack; };
        std::vector<bool> seen;
        std::vector<std::function<void()>> steps;
        for (auto step : {249ms, 1ms, 249ms, 1ms, 1000ms, 0ms})
            steps.push_back([&, step] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(step); });
        RunSteps(form, driver, steps);
        EXPECT_EQ(seen, c.seen) << (c.blinkTime ? "blinking" : "blinking off");
    }
}

TEST(Edit, OnlyEditsWithoutAPasswordCharAskForTheInputMethod) {
    TestDriver driver;
    EditForm form;
    form.other->SetPasswordChar('*');
    std::vector<bool> composed;
    auto window = [&] { return static_cast<platform::HeadlessWindow*>(form.NativeWindow()); };
    RunSteps(form, driver, {
        [&] { composed.push_back(window()->Composed()); driver.PressKey(VK_TAB); },
        [&] { composed.push_back(window()->Composed()); EXPECT_TRUE(window()->TextInputActive()); },
    });
    EXPECT_EQ(composed, (std::vector<bool>{true, false}));
}

TEST(Edit, MaxLengthCountsGbkBytesAndNeverSplitsACharacter) {
    const struct {
        int maxLength;
        const char* typed;
        const char* kept;
    } cases[] = {
        {4, "ab中c", "ab中"},
        {3, "ab中", "ab"},
        {16, "1234567890123456789", "1234567890123456"},
        {0, "不限长度", "不限长度"},
    };
    for (const auto& c : cases) {
        TestDriver driver;
        EditForm form;
        form.edit->SetMaxLength(c.maxLength);
        RunSteps(form, driver, {[&] { driver.Type(c.typed); }});
        EXPECT_EQ(form.edit->Text(), Utf8ToGbk(c.kept)) << c.typed;
    }
}

TEST(Edit, CharactersGbkCannotHoldAreRefused) {
    TestDriver driver;
    EditForm form;
    RunSteps(form, driver, {[&] { driver.Type("a😀b€é?"); }});
    EXPECT_EQ(form.edit->Text(), Utf8ToGbk("ab€é?"));
}

TEST(Edit, CaretKeysEditByWholeCharacters) {
    TestDriver driver;
    EditForm form;
    RunSteps(form, driver,
        {[&] { driver.Type("a中b"); },
         [&] {
             driver.PressKey(VK_LEFT);
             driver.PressKey(VK_LEFT);
             driver.PressKey(VK_BACK);   // removes "a"
         },
         [&] {
             EXPECT_EQ(form.edit->Text(), GBK("中b"));
             EXPECT_EQ(form.edit->SelStart(), 0);
             driver.PressKey(VK_DELETE);   // removes "中"
             driver.PressKey(VK_END);
             driver.Type("x");
             driver.PressKey(VK_HOME);
             driver.Type("y");
         },
         [&] {
             EXPECT_EQ(form.edit->Text(), "ybx");
             driver.PressKey(VK_RIGHT, ssShift);
             driver.PressKey(VK_RIGHT, ssShift);
             driver.Type("Z");   // replaces the selection "bx"
         }});
    EXPECT_EQ(form.edit->Text(), "yZ");
}

TEST(Edit, PasswordCharShowsOneMaskPerCharacter) {
    TestDriver driver;
    EditForm form;
    form.edit->SetPasswordChar('*');
    form.edit->SetText(GBK("密a"));
    form.other->SetText("**");
    form.edit->SetAutoSelect(false);
    form.other->SetAutoSelect(false);
    driver.Then([&](TCustomForm& f) {
        f.SetActiveControl(nullptr);
        f.Repaint();
        const TBitmap& image = TestDriver::WindowImage(f);
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 173; ++x)
                ASSERT_EQ(image.GetPixel(10 + x, 10 + y), image.GetPixel(10 + x, 40 + y)) << x << "," << y;
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
    EXPECT_EQ(form.edit->Text(), GBK("密a"));
}

TEST(Edit, SecureClearOverwritesTheBuffer) {
    TEdit edit(nullptr);
    edit.SetText("secret");
    const char* bytes = edit.Text().Data();
    edit.SecureClear();
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(std::string(bytes, 6), std::string(6, '\0'));
}

}
