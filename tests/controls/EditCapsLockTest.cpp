/*
 * Tests the Caps Lock warning of a masked TEdit. This covers the CapsLockWarning state, the
 * OnCapsLockWarning event, and an amber sign drawn at the edit's right end. EditForm provides the
 * masked edit and a plain field, other. RunSteps runs each lambda in turn while the form shows.
 * The headless platform's Caps Lock state is switched between steps, and SignShown scans the
 * window image.
 */
#include "EditForm.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr TColor kAmber = RGB(255, 196, 0);

// Whether the sign's amber shows in the right end of an edit's inside.
bool SignShown(const TCustomForm& form, const TEdit& edit) {
    // Only the rightmost 18 columns inside a 2-pixel margin are searched, so amber anywhere else
    // does not count.
    const TBitmap& image = TestDriver::WindowImage(form);
    for (int y = edit.Top() + 2; y < edit.Top() + edit.Height() - 2; ++y)
        for (int x = edit.Left() + edit.Width() - 20; x < edit.Left() + edit.Width() - 2; ++x)
            if (image.GetPixel(x, y) == kAmber)
                return true;
    return false;
}

TEST(EditCapsLock, AFocusedMaskedFieldWarnsWhileCapsLockIsOnAndAPlainFieldNever) {
    TestDriver driver;
    EditForm form;
    form.edit->SetPasswordChar('*');
    int notices = 0;
    form.edit->OnCapsLockWarning = [&](TComponent*) { ++notices; };
    // Caps Lock was on before the form opened.
    driver.Platform().SetCapsLock(true);
    struct Seen {
        bool warning, sign, otherWarning, otherSign;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    auto look = [&] {
        seen.push_back({form.edit->CapsLockWarning(), SignShown(form, *form.edit), form.other->CapsLockWarning(),
                        SignShown(form, *form.other)});
    };
    // Each step first records the state that the previous step's change produced, and only then
    // changes Caps Lock or the focus.
    RunSteps(form, driver, {
        [&] { look(); driver.Platform().SetCapsLock(false); },
        [&] { look(); driver.Platform().SetCapsLock(true); },
        [&] { look(); driver.PressKey(VK_TAB); },   // to the plain field
        [&] { look(); driver.PressKey(VK_TAB); },   // back
        [&] { look(); },
    });
    const std::vector<Seen> expected{
        {true, true, false, false},
        {false, false, false, false},
        {true, true, false, false},
        {false, false, false, false},
        {true, true, false, false},
    };
    EXPECT_EQ(seen, expected);
    // The warning takes the states on, off, on, off, on, which is five changes. So
    // OnCapsLockWarning fires when the warning turns off as well as when it turns on.
    EXPECT_EQ(notices, 5);
}

TEST(EditCapsLock, TheSignTakesItsPlaceFromTheTextSoThatLongTextNeverRunsUnderIt) {
    TestDriver driver;
    EditForm form;
    form.edit->SetPasswordChar('*');
    // Sixty masked characters are more than the edit can show. They would reach the sign if the
    // text area were not shortened.
    form.edit->SetText(std::string(60, 'x'));
    driver.Platform().SetCapsLock(true);
    RunSteps(form, driver, {[&] {
        const TBitmap& image = TestDriver::WindowImage(form);
        // The column just left of the sign's box is blank: the mask characters stop before it.
        const int column = form.edit->Left() + form.edit->Width() - 2 - 2 - 13 - 1;
        for (int y = form.edit->Top() + 2; y < form.edit->Top() + form.edit->Height() - 2; ++y)
            EXPECT_EQ(image.GetPixel(column, y), clWindow) << y;
        EXPECT_TRUE(SignShown(form, *form.edit));
    }});
}

}
