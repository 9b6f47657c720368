/*
 * Tests the order in which a TxImageButton click releases focus, opens its popup menu and runs
 * OnClick, on the headless desktop. Mouse input goes through the fixture's ButtonForm, which
 * routes it to the form. Popup menus wait modally for input, so MenuDismisser installs an idle
 * hook that inspects the newest modal form and posts Escape to it, which lets the click continue.
 * Each test records its callbacks in a vector and compares the order.
 */
#include "ButtonFixture.h"

#include "controls/PopupMenuWindow.h"
#include "controls/TPopupMenu.h"
#include "toolkit/TApplication.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The static_cast does no check: it relies on the current platform being the HeadlessPlatform that
// the fixture's HeadlessEnvironment installs.
platform::HeadlessPlatform& Desktop() { return static_cast<platform::HeadlessPlatform&>(platform::Current()); }

// Clicks go through Click directly: a button on no form receives no mouse input.
class TClickableButton : public TxImageButton {
public:
    using TxImageButton::TxImageButton;
    using TxImageButton::Click;
};

TEST(ImageButtonClickTest, ClickTakesTheFocusBeforeItsHandlersRun) {
    // Both settings are run. With true, the focused edit's OnExit fires before OnClick and
    // ActiveControl ends up null. With false, only OnClick fires and the edit keeps the focus.
    for (bool release : {true, false}) {
        SCOPED_TRACE(release ? "LaveAllControlFocuOnClick" : "keeping the focus");
        ButtonForm form;
        auto* edit = new TWinControl(&form.Form());
        edit->SetParent(&form.Form());
        edit->SetBounds(100, 100, 50, 20);
        edit->SetTabStop(true);
        TxImageButton& button = form.AddButton(10, 10, 60, 40);
        button.SetLaveAllControlFocuOnClick(release);
        std::vector<std::string> calls;
        edit->OnExit = [&](TComponent*) { calls.push_back("exit"); };
        button.OnClick = [&](TComponent*) { calls.push_back("click"); };
        form.Form().Show();
        Application->ProcessMessages();
        edit->SetFocus();
        ASSERT_EQ(form.Form().ActiveControl(), edit);

        // The point (20, 20) lies inside the button, which covers x 10..69 and y 10..49.
        form.Click(20, 20);
        const std::vector<std::string> expected =
            release ? std::vector<std::string>{"exit", "click"} : std::vector<std::string>{"click"};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(form.Form().ActiveControl(), release ? nullptr : edit);
        form.Form().Hide();
        Application->ProcessMessages();
    }
}

// While the next popup menu waits for input: `look` at it, then press Escape in it. Removed with
// the object.
class MenuDismisser {
public:
    explicit MenuDismisser(std::function<void(TPopupMenuWindow&)> look) {
        Desktop().SetIdleHook([look = std::move(look)] {
            // back() is the most recently opened modal form. The hook does nothing until that form
            // is a popup menu window.
            auto* popup = dynamic_cast<TPopupMenuWindow*>(Application->ModalForms().back());
            if (!popup)
                return false;
            look(*popup);
            platform::Event escape;
            escape.type = platform::Event::Type::KeyDown;
            // Escape is addressed to the popup's own native window, so the popup is the window
            // that receives the key.
            escape.window = popup->NativeWindow()->Id();
            escape.key = VK_ESCAPE;
            Desktop().PostEvent(escape);
            return true;
        });
    }
    // Clearing the hook on destruction keeps a later test's idle loop from dismissing its menus.
    ~MenuDismisser() { Desktop().SetIdleHook(nullptr); }
};

// Items get no owner and are handed to the menu's list. Only the caption "Hidden" makes an
// invisible item.
void AddItems(TPopupMenu& menu, std::initializer_list<const char*> captions) {
    for (const char* caption : captions) {
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(caption);
        item->SetVisible(std::string(caption) != "Hidden");
        menu.Items().Add(item);
    }
}

// The menu's rows end at the button's top edge; only the items the menu shows are measured.
TEST(ImageButtonClickTest, PopupMenuOpensAboveTheButtonBeforeOnClick) {
    ButtonForm form;
    // The form is placed at (300, 400) and the button at top 50, so the button's client origin on
    // screen is at Y 450.
    form.Form().SetBounds(300, 400, 200, 200);
    TPopupMenu menu(&form.Form());
    AddItems(menu, {"One", "Two", "Hidden", "Three"});
    TxImageButton& button = form.AddButton(10, 50, 60, 40);
    button.SetPopupMenu(&menu);
    std::vector<std::string> calls;
    int rowsTop = 0, rowsHeight = 0;
    MenuDismisser dismisser([&](TPopupMenuWindow& popup) {
        calls.push_back("menu");
        rowsTop = popup.Top();
        // Rows 0..2 are One, Two and Three, because the invisible item takes no row. The span is
        // measured from the top of the first row to the bottom of the third.
        rowsHeight = popup.RowRect(2).Bottom - popup.RowRect(0).Top;
    });
    button.OnClick = [&](TComponent*) { calls.push_back("click"); };
    form.Form().Show();
    Application->ProcessMessages();
    form.Click(20, 60);
    form.Form().Hide();
    Application->ProcessMessages();

    // "menu" comes before "click", so the menu is shown and dismissed before OnClick runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"menu", "click"}));
    EXPECT_EQ(rowsTop + rowsHeight, button.ClientOrigin().Y);
    EXPECT_EQ(button.ClientOrigin().Y, 450);
}

// No focus to release and no form to pass a result to; the menu is measured with the button's font.
TEST(ImageButtonClickTest, AButtonOnNoFormStillClicks) {
    TPopupMenu menu(nullptr);
    AddItems(menu, {"One"});
    // The button has no owner and no parent. Click is called directly, through the
    // using-declaration in TClickableButton.
    TClickableButton button(nullptr);
    button.SetPopupMenu(&menu);
    button.SetCheckStyle(true);
    int menus = 0, clicks = 0;
    MenuDismisser dismisser([&](TPopupMenuWindow&) { ++menus; });
    button.OnClick = [&](TComponent*) { ++clicks; };
    button.Click();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.Down());
}

}
