// The lit row of a drop-down list and of a popup menu are painted alike: the highlight colour
// from edge to edge of the row and the text in the highlight text colour; the rows around it
// show no highlight.
#include "controls/ComboDropDown.h"
#include "controls/PopupMenuWindow.h"
#include "controls/TComboBox.h"
#include "controls/TPopupMenu.h"
#include "support/TestDriver.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Collects the distinct colours in the rectangle. Right and Bottom are excluded.
std::set<TColor> ColorsIn(const TBitmap& image, const TRect& rect) {
    std::set<TColor> colors;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            colors.insert(image.GetPixel(x, y));
    return colors;
}

// The lit row may hold only the two highlight colours, so any other colour at its edges fails. The
// neighbouring row may hold no highlight at all.
void ExpectLitRow(const TBitmap& image, const TRect& lit, const TRect& unlit) {
    EXPECT_EQ(ColorsIn(image, lit), (std::set<TColor>{clHighlight, clHighlightText}));
    EXPECT_EQ(ColorsIn(image, unlit).count(clHighlight), 0u);
}

struct ListAndMenuForm : TForm {
    TComboBox* combo;
    TPopupMenu* menu;
    ListAndMenuForm() : TForm(nullptr) {
        SetBorderStyle(bsNone);
        SetBounds(100, 100, 300, 200);
        combo = new TComboBox(this);
        combo->SetParent(this);
        combo->SetItemHeight(12);
        combo->SetBounds(10, 10, 173, 20);
        menu = new TPopupMenu(this);
        for (const char* text : {"Open", "Save", "Close"}) {
            combo->Items().Add(text);
            auto* item = new TMenuItem(this);
            item->SetCaption(text);
            menu->Items().Add(item);
        }
        // Item 0 is selected before the list opens, so Down in the list lights row 1.
        combo->SetItemIndex(0);
    }
};

TEST(ItemRow, TheLitRowOfAListAndOfAMenuLookAlike) {
    TestDriver driver;
    ListAndMenuForm form;
    // The first modal is the form itself, which clicks the combo. The drop-down list then comes up
    // as the next modal and receives Down.
    driver.OnNextModal([&](TCustomForm&) { driver.Click(*form.combo); });
    driver.OnNextModal([&](TCustomForm&) { driver.PressKey(VK_DOWN); });
    driver.Then([&](TCustomForm& list) {
        const int right = list.ClientWidth() - 1;
        const int row = dynamic_cast<TComboDropDown&>(list).RowHeight();
        // Rows start at y 1, so with row height r, row 1 spans y from 1 + r to 1 + 2r, and x runs
        // from 1 up to, but not including, ClientWidth - 1.
        ExpectLitRow(TestDriver::WindowImage(list), {1, 1 + row, right, 1 + 2 * row}, {1, 1, right, 1 + row});
        driver.PressKey(VK_ESCAPE);
    });
    driver.Then([&](TCustomForm&) { form.menu->Popup(150, 150); });
    // No item is lit when the menu opens, so Down lights row 0, and row 1 is checked as unlit.
    driver.OnNextModal([&](TCustomForm&) { driver.PressKey(VK_DOWN); });
    driver.Then([&](TCustomForm& menu) {
        const auto& window = dynamic_cast<TPopupMenuWindow&>(menu);
        ExpectLitRow(TestDriver::WindowImage(menu), window.RowRect(0), window.RowRect(1));
        driver.PressKey(VK_ESCAPE);
    });
    driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    form.ShowModal();
}

}
