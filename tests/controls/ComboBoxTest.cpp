#include "support/TestDriver.h"
#include "controls/ComboDropDown.h"
#include "controls/TComboBox.h"
#include "text/Exception.h"

#include <gtest/gtest.h>

namespace {

struct ComboForm : TForm {
    TComboBox* combo;
    int changes = 0;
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
    form.combo->SetHeight(50);
    EXPECT_EQ(form.combo->Height(), 20);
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
        driver.Then([&, s](TCustomForm&) { driver.PressKey(s.key); });
        driver.Then([&, s](TCustomForm&) { EXPECT_EQ(form.combo->ItemIndex(), s.index) << s.key; });
    }
    driver.Then([&](TCustomForm& f) { driver.Wheel(f, TestDriver::CenterOf(*form.combo), -2); });
    driver.Then([&](TCustomForm& f) {
        EXPECT_EQ(form.combo->ItemIndex(), 2);
        EXPECT_EQ(form.combo->Text(), GBK("您的第一所学校的名称？"));
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
    EXPECT_EQ(form.changes, 6);
}

TEST(ComboBox, PickingAnItemInTheDropDownSelectsIt) {
    TestDriver driver;
    ComboForm form;
    driver.OnNextModal([&](TCustomForm& f) { driver.Click(*form.combo); });
    driver.OnNextModal([&](TCustomForm& list) {
        auto* dropDown = dynamic_cast<TComboDropDown*>(&list);
        ASSERT_NE(dropDown, nullptr);
        EXPECT_EQ(list.BoundsRect(), (TRect{110, 130, 283, 192}));   // under the combo, 5 rows of 12
        driver.ClickAt(list, {20, 1 + 3 * 12 + 6});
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

TEST(ComboBox, EscapeOrAPressElsewhereDismissesTheDropDownWithoutAChange) {
    TestDriver driver;
    ComboForm form;
    driver.OnNextModal([&](TCustomForm& f) { driver.PressKey(VK_F4); });
    driver.OnNextModal([&](TCustomForm& list) {
        driver.PressKey(VK_DOWN);
        driver.PressKey(VK_ESCAPE);
    });
    driver.Then([&](TCustomForm& f) { driver.Click(*form.combo); });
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
