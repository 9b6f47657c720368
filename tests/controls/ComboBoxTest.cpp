/*
 * Tests TComboBox behaviour on a form run with ShowModal while a TestDriver feeds it queued steps.
 * Then and OnNextModal callbacks run in the order they were queued, and each receives the form
 * that is showing modally, which may be the combo's drop-down list. ComboForm builds a combo 173
 * pixels wide with five GBK items, selects item 0 and counts OnChange calls. The tests cover the
 * fixed height, key and wheel selection, picking from the drop-down, how rows are drawn, and
 * dismissal.
 */
#include "support/TestDriver.h"
#include "controls/ComboDropDown.h"
#include "controls/TComboBox.h"
#include "graphics/TBitmap.h"
#include "graphics/TCanvas.h"
#include "text/Exception.h"

#include <gtest/gtest.h>

namespace {

struct ComboForm : TForm {
    TComboBox* combo;
    int changes = 0;
    // OnChange is attached only after SetItemIndex(0), so that initial selection does not add to
    // changes.
    ComboForm() : TForm(nullptr) {
        SetBorderStyle(bsNone);
        SetBounds(100, 100, 300, 200);
        combo = new TComboBox(this);
        combo->SetName("Combo");
        combo->SetParent(this);
        combo->SetItemHeight(12);
        combo->SetBounds(10, 10, 173, 20);
        for (const char* item : {"--选择一个问题--", "身份证号码的最后4位？", "您的第一所学校的名称？", "您最喜欢读的书？", "出生地？"})
            combo->Items().Add(Utf8ToGbk(item));
        combo->SetItemIndex(0);
        combo->OnChange = [this](TComponent*) { ++changes; };
    }
};

TEST(ComboBox, HeightFollowsTheItemHeight) {
    ComboForm form;
    EXPECT_EQ(form.combo->Height(), 20);
    // SetHeight is ignored here: the height stays at 20.
    form.combo->SetHeight(50);
    EXPECT_EQ(form.combo->Height(), 20);
    // Five items give valid indices 0..4, so index 5 throws.
    EXPECT_THROW(form.combo->SetItemIndex(5), Exception);
}

TEST(ComboBox, KeysAndTheWheelChangeTheSelectionWithinTheList) {
    TestDriver driver;
    ComboForm form;
    const struct {
        int key;
        int index;
    } steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_END, 4}, {VK_DOWN, 4}, {VK_HOME, 0}, {VK_UP, 0}};
    for (const auto& s : steps) {
        // s is captured by value, so each queued step keeps its own key and expected index after
        // the loop moves on.
        driver.Then([&, s](TCustomForm&) { driver.PressKey(s.key); });
        driver.Then([&, s](TCustomForm&) { EXPECT_EQ(form.combo->ItemIndex(), s.index) << s.key; });
    }
    // A wheel delta of -2 moves the selection two items down the list, from 0 to 2.
    driver.Then([&](TCustomForm& f) { driver.Wheel(f, TestDriver::CenterOf(*form.combo), -2); });
    driver.Then([&](TCustomForm& f) {
        EXPECT_EQ(form.combo->ItemIndex(), 2);
        EXPECT_EQ(form.combo->Text(), GBK("您的第一所学校的名称？"));
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
    // Only moves that change the index count. The five key moves that change it make 5, and the
    // single wheel step from 0 to 2 adds one, for 6.
    EXPECT_EQ(form.changes, 6);
}

TEST(ComboBox, PickingAnItemInTheDropDownSelectsIt) {
    TestDriver driver;
    ComboForm form;
    // The first modal form is the combo form itself. Clicking the combo opens the drop-down, which
    // becomes the next modal form.
    driver.OnNextModal([&](TCustomForm& f) { driver.Click(*form.combo); });
    driver.OnNextModal([&](TCustomForm& list) {
        auto* dropDown = dynamic_cast<TComboDropDown*>(&list);
        ASSERT_NE(dropDown, nullptr);
        const int row = dropDown->RowHeight();
        // The list's left edge is the form's 100 plus the combo's 10, giving 110. Its top is 100 +
        // 10 + 20 = 130, and its right edge is 110 + 173 = 283. The 2 added to the height is the
        // one-pixel border at the top and at the bottom.
        EXPECT_EQ(list.BoundsRect(), (TRect{110, 130, 283, 130 + 5 * row + 2}));   // under the combo, 5 rows
        // The point is the vertical middle of row 3, below the one-pixel top border, so item 3 is
        // picked.
        driver.ClickAt(list, {20, 1 + 3 * row + row / 2});
    });
    driver.Then([&](TCustomForm& f) {
        EXPECT_EQ(&f, &form);
        EXPECT_EQ(form.combo->ItemIndex(), 3);
        EXPECT_TRUE(form.combo->Focused());
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
    EXPECT_EQ(form.changes, 1);
}

// The pixels of `text` drawn alone, with room to spare, in the list's font.
int InkOfText(const TFont& font, const AnsiString& text) {
    // The reference image is the text alone on clWindow with a clear brush. Every pixel that is
    // not clWindow counts as ink from the text.
    TBitmap alone(200, 60);
    TCanvas canvas(alone);
    canvas.Brush.Color = clWindow;
    canvas.FillRect({0, 0, 200, 60});
    canvas.Font.Assign(font);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.TextOut(10, 20, text);
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            ink += alone.GetPixel(x, y) != clWindow;
    return ink;
}

TEST(ComboBox, EveryRowOfTheDropDownShowsItsWholeTextWithBlankLinesBetweenRows) {
    TestDriver driver;
    ComboForm form;
    // F4 opens the drop-down from the keyboard.
    driver.OnNextModal([&](TCustomForm&) { driver.PressKey(VK_F4); });
    driver.OnNextModal([&](TCustomForm& list) {
        const int rowHeight = dynamic_cast<TComboDropDown&>(list).RowHeight();
        const TBitmap& image = TestDriver::WindowImage(list);
        // Row 0 is lit; the others are text on the window colour inside the one-pixel border.
        for (int row = 1; row < 5; ++row) {
            const int top = 1 + row * rowHeight;
            int ink = 0;
            for (int y = top; y < top + rowHeight; ++y)
                for (int x = 1; x < list.Width() - 1; ++x)
                    ink += image.GetPixel(x, y) != clWindow;
            // The ink inside the row equals the ink of the text drawn alone, so no part of the
            // text is clipped or hidden.
            EXPECT_EQ(ink, InkOfText(list.Font(), form.combo->Items()[row])) << "row " << row;
            for (int x = 1; x < list.Width() - 1; ++x) {
                ASSERT_EQ(image.GetPixel(x, top), clWindow) << "row " << row << " touches the one above";
                ASSERT_EQ(image.GetPixel(x, top + rowHeight - 1), clWindow) << "row " << row << " touches the one below";
            }
        }
        for (int x = 0; x < list.Width(); ++x)
            ASSERT_EQ(image.GetPixel(x, list.Height() - 1), clBlack) << "bottom border at " << x;
        // Cancelling closes only the list. The next Then step then closes the form.
        list.SetModalResult(mrCancel);
    });
    driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    form.ShowModal();
}

TEST(ComboBox, EscapeOrAPressElsewhereDismissesTheDropDownWithoutAChange) {
    TestDriver driver;
    ComboForm form;
    driver.OnNextModal([&](TCustomForm& f) { driver.PressKey(VK_F4); });
    driver.OnNextModal([&](TCustomForm& list) {
        // Down moves inside the open list, but Escape discards the move: the final index is still
        // 0 and there are no changes.
        driver.PressKey(VK_DOWN);
        driver.PressKey(VK_ESCAPE);
    });
    driver.Then([&](TCustomForm& f) { driver.Click(*form.combo); });
    // Point (250, 150) lies on the form, to the right of the combo, which spans x 10..182.
    // Pressing there closes the list without picking an item.
    driver.OnNextModal([&](TCustomForm& list) { driver.ClickAt(form, {250, 150}); });
    driver.Then([&](TCustomForm& f) {
        EXPECT_EQ(&f, &form);
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
    EXPECT_EQ(form.combo->ItemIndex(), 0);
    EXPECT_EQ(form.changes, 0);
}

}
