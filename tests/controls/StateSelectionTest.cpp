/*
 * Checks which of the button's four pictures it paints for every listed mix of enabled, down,
 * pressed, hot, check style, check hot-track and picture group. Each row builds its own form and
 * button and fills all eight pictures with distinct solid colours, so the colour Shown reads
 * identifies the picture. It then applies the flags, moves and presses the pointer, and disables
 * the button last. The colour is compared twice: once after the state changes and once after the
 * group is selected again.
 */
#include "ButtonFixture.h"

namespace {

enum class Picture { Up, Hot, Down, Disable };

struct StateCase {
    bool Enabled, Down, Pressed, Hot, CheckStyle, CheckHotTrack, Group2;
    Picture Expected;
};

// All eight colours differ, so a picture from the wrong state or the wrong group fails the
// comparison.
constexpr TColor kGroup1[] = {clRed, RGB(0, 255, 0), clBlue, clGray};
constexpr TColor kGroup2[] = {RGB(255, 255, 0), RGB(0, 255, 255), clNavy, RGB(128, 0, 0)};

// Each row reaches its state the way a user does: the pointer over the button for Hot, a right
// press (which never clicks) for Pressed, the pointer dragged away while held for Pressed
// without Hot, and disabling last, which keeps Hot and Pressed as they were.
constexpr StateCase kCases[] = {
    // Enabled Down  Pressed Hot   Check  HotTrk Group2
    {true, false, false, false, false, false, false, Picture::Up},
    {true, false, false, true, false, false, false, Picture::Hot},
    {true, false, false, true, false, true, false, Picture::Hot},
    {true, false, false, true, true, true, false, Picture::Hot},
    {true, false, false, true, true, false, false, Picture::Up},
    {true, false, true, true, false, false, false, Picture::Down},
    {true, false, true, false, false, false, false, Picture::Down},
    {true, true, false, false, true, false, false, Picture::Down},
    {true, true, false, true, true, true, false, Picture::Down},
    {false, false, false, false, false, false, false, Picture::Disable},
    {false, true, false, false, true, false, false, Picture::Disable},
    {false, false, true, true, false, false, false, Picture::Disable},
    {true, false, false, false, false, false, true, Picture::Up},
    {true, false, false, true, false, false, true, Picture::Hot},
    {true, false, false, true, true, false, true, Picture::Up},
    {true, false, true, true, false, false, true, Picture::Down},
    {true, true, false, false, true, false, true, Picture::Down},
    {false, false, false, true, false, false, true, Picture::Disable},
};

TEST(ImageButtonStateTest, ShowsThePictureOfTheFirstMatchingRow) {
    for (const StateCase& c : kCases) {
        // All rows run in one test, so the trace is what tells a failure's row apart.
        SCOPED_TRACE(::testing::Message() << "enabled " << c.Enabled << " down " << c.Down << " pressed "
                                          << c.Pressed << " hot " << c.Hot << " check " << c.CheckStyle
                                          << " hot track " << c.CheckHotTrack << " group2 " << c.Group2);
        // A fresh form per row keeps hover and press state from carrying over between rows.
        ButtonForm form;
        TxImageButton& button = form.AddButton(10, 10, 50, 30);
        TPicture* group1[] = {&button.PictureUp(), &button.PictureHot(), &button.PictureDown(),
                              &button.PictureDisable()};
        TPicture* group2[] = {&button.Group2_PictureUp(), &button.Group2_PictureHot(),
                              &button.Group2_PictureDown(), &button.Group2_PictureDisable()};
        // Index i pairs the same state in both groups, for example 2 for Down: clBlue and clNavy.
        for (int i = 0; i < 4; ++i) {
            Fill(*group1[i], 8, 8, kGroup1[i]);
            Fill(*group2[i], 8, 8, kGroup2[i]);
        }
        // The flags are set before SetDown and before any pointer input, so every state change
        // happens under the row's settings.
        button.SetCheckStyle(c.CheckStyle);
        button.SetCheckHotTrack(c.CheckHotTrack);
        button.SetUsingPictureGroup2(c.Group2);
        button.SetDown(c.Down);
        if (c.Pressed) {
            // The pointer is moved onto the button first, so the press lands inside it.
            form.Move(20, 20);
            form.Press(20, 20, platform::MouseButton::Right);
        }
        // (150,150) lies outside the button placed at (10,10), so a pressed row that is not hot is
        // dragged off while still held.
        if (c.Hot)
            form.Move(20, 20);
        else
            form.Move(150, 150);
        if (!c.Enabled)
            button.SetEnabled(false);
        // For example, a Group2 row expecting Hot compares against kGroup2[1], RGB(0, 255, 255).
        const TColor expected = (c.Group2 ? kGroup2 : kGroup1)[int(c.Expected)];
        EXPECT_EQ(Shown(button), expected) << "after the state changes";
        // Selecting the current group again recomputes the picture from the state as it is now, so
        // the result must not depend on the order of the transitions that led there.
        button.SetUsingPictureGroup2(c.Group2);   // one more selection from the state as it is
        EXPECT_EQ(Shown(button), expected) << "after a re-selection";
    }
}

}
