/*
 * Builds a form whose popup menu holds Open, a separator and Close, each recording its caption
 * when clicked. A TestDriver then checks where the menu appears, that a click fires after the menu
 * closes, that Escape picks nothing, that a freed menu is dropped, and how tall the menu window
 * is.
 */
#include "graphics/TCanvas.h"
#include "controls/PopupMenuWindow.h"
#include "controls/TPopupMenu.h"
#include "support/TestDriver.h"

#include <gtest/gtest.h>

namespace {

struct MenuForm : TForm {
    TPopupMenu* menu;
    std::vector<std::string> picked;
    MenuForm() : TForm(nullptr) {
        SetBorderStyle(bsNone);
        SetBounds(0, 0, 200, 100);
        menu = new TPopupMenu(this);
        for (const char* caption : {"&Open", "-", "&Close"}) {
            auto* item = new TMenuItem(this);
            item->SetCaption(caption);
            // The recorded caption keeps its & marker.
            item->OnClick = [this](TComponent* sender) {
                picked.push_back(static_cast<TMenuItem*>(sender)->Caption());
            };
            menu->Items().Add(item);
        }
    }
};

TEST(PopupMenu, PickedItemClicksAfterTheMenuClosesAndEscapePicksNothing) {
    TestDriver driver({0, 0, 800, 600});
    MenuForm form;
    driver.OnNextModal([&](TCustomForm& f) { form.menu->Popup(790, 100); });
    driver.OnNextModal([&](TCustomForm& menu) {
        auto& window = dynamic_cast<TPopupMenuWindow&>(menu);
        // Popping up at x 790 in an 800-wide work area would overflow, so the menu is moved left
        // to end at 800, and its top stays at 100.
        EXPECT_EQ(menu.BoundsRect().Right, 800);   // moved into the work area
        EXPECT_EQ(menu.Top(), 100);
        // Row 2 is Close, because the separator is row 1.
        const TRect row = window.RowRect(2);
        driver.ClickAt(menu, {row.Left + 5, row.Top + 5});
    });
    driver.Then([&](TCustomForm& f) {
        // The form is modal again and the click is already recorded, so OnClick ran after the menu
        // closed.
        EXPECT_EQ(&f, &form);
        EXPECT_EQ(form.picked, (std::vector<std::string>{"&Close"}));
        form.menu->Popup(10, 10);
    });
    driver.OnNextModal([&](TCustomForm& menu) {
        driver.PressKey(VK_DOWN);
        driver.PressKey(VK_ESCAPE);
    });
    driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    form.ShowModal();
    // Down then Escape picks nothing, so only the earlier Close is recorded.
    EXPECT_EQ(form.picked.size(), 1u);
}

// A right click on a control whose menu was freed shows no menu.
TEST(PopupMenu, AFreedMenuIsNotShown) {
    TestDriver driver;
    MenuForm form;
    form.SetPopupMenu(form.menu);
    delete form.menu;
    driver.OnNextModal([&](TCustomForm& f) { driver.ClickAt(f, {50, 50}, platform::MouseButton::Right); });
    // A menu would have been the next modal form; the form itself waits instead.
    driver.Then([&](TCustomForm& f) {
        EXPECT_EQ(&f, &form);
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
    // Deleting the menu clears the form's reference to it.
    EXPECT_EQ(form.PopupMenu(), nullptr);
}

TEST(PopupMenu, MenuHeightIsTheSumOfTheMeasuredItems) {
    TestDriver driver;
    MenuForm form;
    int total = 0;
    for (int i = 0; i < form.menu->Items().Count(); ++i) {
        int w = 0, h = 0;
        form.menu->Items().Items(i)->MeasureItem(form.Font(), w, h);
        EXPECT_GT(w, 0);
        total += h;
    }
    // The window is built straight from the items, without being shown, just to read its height.
    TPopupMenuWindow window(form.menu->Items(), {0, 0});
    EXPECT_EQ(window.Height(), total + 4);   // plus the two-pixel frame
}

}
