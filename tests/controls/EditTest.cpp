/*
 * Drives a two-edit form with a TestDriver and checks the edit's GBK text: typing, caret blinking,
 * input-method requests, length limits, caret and word moves, double-click selection, caret
 * drawing, masking and secure clearing. Each test hands its actions to RunSteps, which runs them
 * in order once ShowModal starts and then closes the form, so checks after RunSteps see the final
 * state. SelStart, SelLength and MaxLength count GBK bytes, where each Chinese character here
 * takes two.
 */
#include "EditForm.h"
#include "text/GbkChar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Tab moves focus from Edit to Other between the typing steps, so the ASCII text lands in the
// first edit and the mixed text, stored as GBK, lands in the second.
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
    // Each step first records the caret and then moves the clock or presses a key, so the next
    // step sees the effect.
    RunSteps(form, driver, {
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(529ms); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(1ms); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(300ms); driver.PressKey(VK_HOME); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(529ms); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(1ms); },
        [&] { seen.push_back(caretShown()); driver.Platform().AdvanceTime(530ms); },
        [&] { seen.push_back(caretShown()); },
    });
    // As elapsed time: shown at 0 and 529 ms and hidden at 530 ms. Home at 830 ms makes the caret
    // solid again and restarts the period, so it is still shown 529 ms later, hides 1 ms after
    // that, and is back 530 ms on.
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
    // With 250 ms the caret hides at 250 ms, is back at 500 ms, and is hidden after the single
    // 1000 ms jump. With blinking off, every sample is shown.
    for (const auto& c : cases) {
        TestDriver driver;
        driver.Platform().SetCaretBlinkTime(c.blinkTime);
        EditForm form;
        const TPoint caret{10 + 3, 10 + 11};
        auto caretShown = [&] { return TestDriver::WindowImage(form).GetPixel(caret.X, caret.Y) == clBlack; };
        std::vector<bool> seen;
        std::vector<std::function<void()>> steps;
        // These are the gaps between recordings, which add up to the times 0, 249, 250, 499, 500
        // and 1500 ms listed with seen. The last step only records.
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
    // The unmasked first edit asks for composition. After Tab, the masked Other does not, yet text
    // input stays active, so typing still reaches it.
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
    // With 4, a, b and 中 fill exactly four bytes and c is dropped. With 3, 中 would need bytes 3
    // and 4, so it is dropped whole rather than cut in half. 0 means no limit.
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
    // The emoji has no GBK form and is left out with no replacement. The euro sign and é are kept,
    // and the one question mark in the result is the one that was typed.
    EXPECT_EQ(form.edit->Text(), Utf8ToGbk("ab€é?"));
}

TEST(Edit, CaretKeysEditByWholeCharacters) {
    TestDriver driver;
    EditForm form;
    RunSteps(form, driver,
        {[&] { driver.Type("a中b"); },
         [&] {
             // Typing leaves the caret at byte 4. The first Left steps over b to 3, and the second
             // steps over both bytes of 中 to 1, never into its middle.
             driver.PressKey(VK_LEFT);
             driver.PressKey(VK_LEFT);
             driver.PressKey(VK_BACK);   // removes "a"
         },
         [&] {
             EXPECT_EQ(form.edit->Text(), GBK("中b"));
             EXPECT_EQ(form.edit->SelStart(), 0);
             // Delete removes both bytes of 中, which leaves b. Then x goes at the end and y at the
             // start.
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

struct KeyStroke {
    int key;
    unsigned shift;
};

TEST(Edit, CaretAndSelectionKeysFollowTheUsualHabits) {
    const struct {
        const char* text;
        char mask;
        int caret;
        std::vector<KeyStroke> keys;
        int selStart, selLength;
    } cases[] = {
        {"hello world", 0, 0, {{VK_RIGHT, ssCtrl}}, 6, 0},
        {"hello world", 0, 0, {{VK_RIGHT, ssCtrl}, {VK_RIGHT, ssCtrl}}, 11, 0},
        {"hello world", 0, 11, {{VK_LEFT, ssCtrl}}, 6, 0},
        {"hello world", 0, 8, {{VK_LEFT, ssCtrl}, {VK_LEFT, ssCtrl}}, 0, 0},
        {"hello world", 0, 0, {{VK_RIGHT, ssCtrl | ssShift}}, 0, 6},
        {"hello world", 0, 11, {{VK_LEFT, ssCtrl | ssShift}}, 6, 5},
        {"a.b  c", 0, 0, {{VK_RIGHT, ssCtrl}, {VK_RIGHT, ssCtrl}, {VK_RIGHT, ssCtrl}}, 5, 0},
        {"我的school名", 0, 0, {{VK_RIGHT, ssCtrl}}, 4, 0},
        {"我的school名", 0, 0, {{VK_RIGHT, ssCtrl}, {VK_RIGHT, ssCtrl}}, 10, 0},
        {"我的school名", 0, 12, {{VK_LEFT, ssCtrl | ssShift}}, 10, 2},
        {"出生地，北京", 0, 0, {{VK_RIGHT, ssCtrl}, {VK_RIGHT, ssCtrl}}, 8, 0},
        {"hello world", 0, 5, {{VK_HOME, 0}}, 0, 0},
        {"hello world", 0, 5, {{VK_END, 0}}, 11, 0},
        {"hello world", 0, 5, {{VK_HOME, ssShift}}, 0, 5},
        {"hello world", 0, 5, {{VK_END, ssShift}}, 5, 6},
        {"hello world", 0, 5, {{'A', ssCtrl}}, 0, 11},
        {"hello world", 0, 5, {{'A', ssCtrl}, {VK_LEFT, 0}}, 0, 0},
        // A masked text shows no words: a word move goes to its ends.
        {"pass word", '*', 2, {{VK_RIGHT, ssCtrl}}, 9, 0},
        {"pass word", '*', 7, {{VK_LEFT, ssCtrl | ssShift}}, 0, 7},
        {"pass word", '*', 3, {{'A', ssCtrl}}, 0, 9},
    };
    // Offsets are GBK bytes. In 我的school名 the Chinese run ends at 4, school ends at 10, and 名
    // spans 10 to 12, so a word move stops where Chinese meets Latin. In a.b  c the stops are 1, 2
    // and 5, since punctuation is a word of its own and the spaces are passed over. The full-width
    // comma in 出生地，北京 likewise gives stops at 6 and 8.
    for (const auto& c : cases) {
        TestDriver driver;
        EditForm form;
        // AutoSelect is off so that gaining focus does not select the whole text ahead of the
        // case's own caret.
        form.edit->SetAutoSelect(false);
        form.edit->SetPasswordChar(c.mask);
        form.edit->SetText(Utf8ToGbk(c.text));
        RunSteps(form, driver, {[&] {
            form.edit->SetSelStart(c.caret);
            for (const KeyStroke& k : c.keys)
                driver.PressKey(k.key, k.shift);
        }});
        EXPECT_EQ(form.edit->SelStart(), c.selStart) << c.text << " from " << c.caret;
        EXPECT_EQ(form.edit->SelLength(), c.selLength) << c.text << " from " << c.caret;
    }
}

TEST(Edit, DoubleClickSelectsTheWordUnderThePointerOrTheWholeMaskedText) {
    const struct {
        const char* text;
        char mask;
        int pointerAtByte;
        const char* selected;
    } cases[] = {
        {"hello world", 0, 1, "hello"},
        {"hello world", 0, 8, "world"},
        {"ab 我的名字", 0, 5, "我的名字"},
        {"x,y", 0, 1, ","},
        {"pass word", '*', 1, "pass word"},
    };
    // In ab 我的名字, byte 5 is the first byte of 的, and the whole Chinese run is selected. The comma
    // alone is a word. A masked text is selected whole.
    for (const auto& c : cases) {
        TestDriver driver;
        EditForm form;
        form.edit->SetAutoSelect(false);
        form.edit->SetPasswordChar(c.mask);
        const AnsiString text = Utf8ToGbk(c.text);
        form.edit->SetText(text);
        // The middle of the character at `pointerAtByte`, measured as the edit measures.
        const std::size_t length = GbkCharLength(text, std::size_t(c.pointerAtByte));
        // With a mask, the text before the pointer is measured as one mask char per character, not
        // per byte, and the character itself as one mask char, because that is what is drawn.
        const AnsiString before = c.mask ? AnsiString(GbkCharCount(text.substr(0, std::size_t(c.pointerAtByte))), c.mask)
                                         : text.substr(0, std::size_t(c.pointerAtByte));
        const AnsiString glyph = c.mask ? AnsiString(1, c.mask) : text.substr(std::size_t(c.pointerAtByte), length);
        const int x = 10 + 4 + form.edit->Font().TextWidth(before) + form.edit->Font().TextWidth(glyph) / 2;
        const TPoint at{x, TestDriver::CenterOf(*form.edit).Y};
        RunSteps(form, driver, {[&] {
            driver.MouseDown(form, at);
            driver.MouseUp(form, at);
            driver.MouseDown(form, at, platform::MouseButton::Left, 2);
            driver.MouseUp(form, at);
        }});
        EXPECT_EQ(form.edit->SelText(), Utf8ToGbk(c.selected)) << c.text;
    }
}

TEST(Edit, TheCaretAtTheStartNeverTouchesTheFirstGlyph) {
    using namespace std::chrono_literals;
    for (const char* text : {"W", "j", "中", "|"}) {
        for (char mask : {char(0), '*'}) {
            TestDriver driver;
            EditForm form;
            form.edit->SetAutoSelect(false);
            form.edit->SetPasswordChar(mask);
            form.edit->Font().SetHeight(14);
            form.edit->SetText(Utf8ToGbk(text));
            std::optional<TBitmap> shown, hidden;
            // Home puts the caret at the start. One capture is taken with the caret shown and one
            // 530 ms later, once it has blinked off.
            RunSteps(form, driver, {
                [&] { driver.PressKey(VK_HOME); },
                [&] { shown = TestDriver::WindowImage(form); driver.Platform().AdvanceTime(530ms); },
                [&] { hidden = TestDriver::WindowImage(form); },
            });
            // The columns the caret covers hold no ink of the text when the caret is off.
            int caretColumn = -1;
            // The caret column is the first x from the edit's left where the two captures differ
            // in any of the rows searched.
            for (int x = 10; x < 10 + 30 && caretColumn < 0; ++x)
                for (int y = 12; y < 30; ++y)
                    if (shown->GetPixel(x, y) != hidden->GetPixel(x, y))
                        caretColumn = x;
            // ASSERT ends this case when no difference was found, so the loop below never reads
            // column -1.
            ASSERT_GE(caretColumn, 0) << text;
            for (int y = 12; y < 30; ++y)
                EXPECT_EQ(hidden->GetPixel(caretColumn, y), clWindow) << text << " mask " << int(mask) << " y " << y;
        }
    }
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
        // Clearing the active control takes away focus and its caret, so both edits paint under
        // the same conditions.
        f.SetActiveControl(nullptr);
        f.Repaint();
        const TBitmap& image = TestDriver::WindowImage(f);
        // The two characters of 密a, three bytes, must paint pixel for pixel like the two asterisks
        // of Other, which sits 30 pixels lower.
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
    // The pointer is taken before clearing, so the check can inspect the bytes the text occupied
    // and not only the new empty Text().
    const char* bytes = edit.Text().Data();
    edit.SecureClear();
    EXPECT_EQ(edit.Text(), "");
    EXPECT_EQ(std::string(bytes, 6), std::string(6, '\0'));
}

}
