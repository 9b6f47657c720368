/*
 * Tests clipboard and primary-selection behaviour of TEdit, in a plain field and in a masked
 * field. Input comes through the keyboard shortcuts and the middle button. The headless platform
 * holds the offered selections, and driver.Platform() can set them, read them back and report how
 * many bytes the last read took. Each case builds a fresh driver and EditForm, runs its input
 * through RunSteps, then checks the field text and the selections.
 */
#include "EditForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::Selection;

// The three ways to paste: the clipboard by Ctrl+V and by Shift+Insert, the primary selection by
// the middle button.
enum class PasteBy { CtrlV, ShiftInsert, MiddleClick };

// Both key routes paste the clipboard. A middle click at the edit's centre pastes the primary
// selection.
void Paste(TestDriver& driver, EditForm& form, PasteBy by) {
    switch (by) {
    case PasteBy::CtrlV: driver.PressKey('V', ssCtrl); break;
    case PasteBy::ShiftInsert: driver.PressKey(VK_INSERT, ssShift); break;
    case PasteBy::MiddleClick: driver.ClickAt(form, TestDriver::CenterOf(*form.edit), platform::MouseButton::Middle); break;
    }
}

TEST(EditClipboard, PastedTextIsFilteredAsTypingIs) {
    const struct {
        const char* offered;
        const char* before;   // already in the field, the caret at its end
        const char* kept;
    } cases[] = {
        {"secret", "", "secret"},
        {"first\nsecond", "", "first"},
        {"first\r\nsecond", "", "first"},
        {"\nsecond", "", ""},
        {"a\tb\x01" "c\x7f" "d\u0085e", "", "abcde"},
        {"密码😀€x", "", "密码€x"},
        {"12345678901234567890", "", "1234567890123456"},
        {"123456789012345中", "", "123456789012345"},
        {"1234567890123中", "ab", "ab1234567890123"},
        {"x中文", "12345678901234", "12345678901234x"},
    };
    // Every case runs under all three paste routes and with no mask and with the '*' mask, each on
    // a new form.
    for (PasteBy by : {PasteBy::CtrlV, PasteBy::ShiftInsert, PasteBy::MiddleClick}) {
        for (char mask : {char(0), '*'}) {
            for (const auto& c : cases) {
                TestDriver driver;
                EditForm form;
                form.edit->SetMaxLength(16);
                form.edit->SetPasswordChar(mask);
                form.edit->SetAutoSelect(false);
                form.edit->SetText(Utf8ToGbk(c.before));
                driver.Platform().OfferSelection(by == PasteBy::MiddleClick ? Selection::Primary : Selection::Clipboard,
                                                 c.offered);
                RunSteps(form, driver, {[&] {
                    // AutoSelect is off, so the caret is placed at the end of the existing text
                    // before pasting.
                    form.edit->SetSelStart(int(form.edit->Text().Size()));
                    Paste(driver, form, by);
                }});
                EXPECT_EQ(form.edit->Text(), Utf8ToGbk(c.kept)) << c.offered << " by " << int(by) << " mask " << int(mask);
            }
        }
    }
}

TEST(EditClipboard, PasteReplacesTheSelection) {
    TestDriver driver;
    EditForm form;
    form.edit->SetText("old text");
    driver.Platform().OfferSelection(Selection::Clipboard, "new");
    RunSteps(form, driver, {[&] {
        // Start 4 with length 4 selects "text" in "old text", which "new" replaces.
        form.edit->SetSelStart(4);
        form.edit->SetSelLength(4);
        driver.PressKey('V', ssCtrl);
    }});
    EXPECT_EQ(form.edit->Text(), "old new");
}

TEST(EditClipboard, AHugeOfferIsReadOnlyAsFarAsTheFieldNeedsAndAnOwnerThatNeverAnswersPastesNothing) {
    TestDriver driver;
    EditForm form;
    form.edit->SetMaxLength(16);
    std::size_t read = 0;
    RunSteps(form, driver, {
        [&] {
            // The offer is 1 MiB, but the read must stop after more than 16 and at most 8192
            // bytes. The field keeps only 16 characters.
            driver.Platform().OfferSelection(Selection::Clipboard, std::string(1 << 20, 'p'));
            driver.PressKey('V', ssCtrl);
        },
        [&] {
            read = driver.Platform().LastSelectionRead();
            EXPECT_EQ(form.edit->Text(), std::string(16, 'p'));
            form.edit->Clear();
            // std::nullopt offers a clipboard whose owner never answers. After Clear, the paste
            // leaves the field empty.
            driver.Platform().OfferSelection(Selection::Clipboard, std::nullopt);
            driver.PressKey('V', ssCtrl);
        },
    });
    EXPECT_GT(read, 16u);
    EXPECT_LE(read, 8192u);
    EXPECT_EQ(form.edit->Text(), "");
}

TEST(EditClipboard, ThePlainFieldCopiesAndCutsItsSelectionAndTheMaskedFieldNeverGivesItsTextAway) {
    const struct {
        int key;
        unsigned shift;
        bool cuts;
    } keys[] = {{'C', ssCtrl, false}, {VK_INSERT, ssCtrl, false}, {'X', ssCtrl, true}, {VK_DELETE, ssShift, true}};
    for (const auto& k : keys) {
        for (char mask : {char(0), '*'}) {
            TestDriver driver;
            EditForm form;
            form.edit->SetPasswordChar(mask);
            form.edit->SetText(GBK("答案 text"));
            driver.Platform().OfferSelection(Selection::Clipboard, "before");
            driver.Platform().OfferSelection(Selection::Primary, "primary before");
            RunSteps(form, driver, {[&] {
                form.edit->SelectAll();
                driver.PressKey(k.key, k.shift);
            }});
            const std::string clipboard = *driver.Platform().SelectionText(Selection::Clipboard);
            // In the masked field, copy and cut alike leave the field text, the clipboard and the
            // primary selection as they were.
            if (mask) {
                EXPECT_EQ(clipboard, "before") << k.key;
                EXPECT_EQ(form.edit->Text(), GBK("答案 text")) << k.key;
                EXPECT_EQ(*driver.Platform().SelectionText(Selection::Primary), "primary before") << k.key;
            } else {
                // The clipboard holds the UTF-8 text while the field holds GBK, so a copy converts
                // the text.
                EXPECT_EQ(clipboard, "答案 text") << k.key;
                EXPECT_EQ(form.edit->Text(), k.cuts ? "" : GBK("答案 text")) << k.key;
            }
        }
    }
}

TEST(EditClipboard, ASelectionInThePlainFieldBecomesThePrimarySelectionAndOneInAMaskedFieldNever) {
    for (char mask : {char(0), '*'}) {
        TestDriver driver;
        EditForm form;
        form.edit->SetAutoSelect(false);
        form.edit->SetPasswordChar(mask);
        form.edit->SetText("alpha beta");
        driver.Platform().OfferSelection(Selection::Primary, "elsewhere");
        std::vector<std::string> primary;
        RunSteps(form, driver, {
            [&] {
                form.edit->SetSelStart(0);
                // Ctrl+Shift+Right from position 0 selects the first word with its trailing space,
                // "alpha ". The expected list records the text this selection puts in the primary
                // selection.
                driver.PressKey(VK_RIGHT, ssCtrl | ssShift);
            },
            [&] {
                primary.push_back(*driver.Platform().SelectionText(Selection::Primary));
                driver.DoubleClick(*form.edit);
            },
            [&] {
                primary.push_back(*driver.Platform().SelectionText(Selection::Primary));
                driver.PressKey('A', ssCtrl);
            },
            [&] { primary.push_back(*driver.Platform().SelectionText(Selection::Primary)); },
        });
        const std::vector<std::string> expected =
            mask ? std::vector<std::string>{"elsewhere", "elsewhere", "elsewhere"}
                 : std::vector<std::string>{"alpha ", "beta", "alpha beta"};
        // The masked field never replaces "elsewhere", whatever it selects.
        EXPECT_EQ(primary, expected) << "mask " << int(mask);
    }
}

}
