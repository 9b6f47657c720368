/*
 * Drives a TxImageButton on a headless form through ButtonForm's Move, Press, Release and Click,
 * and checks which state picture the button selects by the colour that Shown returns. The fixture
 * fills group 1's four state pictures with distinct colours, so a colour identifies a state. Hot,
 * Down, Enabled, the check style and picture group 2 together decide the selection, and the tests
 * pin down how setters and picture loads re-select it. Other tests cover event order and vetoes,
 * modal results, image lists, stock glyphs and a handler that frees the button.
 */
#include "ButtonFixture.h"

#include "controls/TImageList.h"
#include "platform/headless/HeadlessWindow.h"

namespace {

// Four distinct colours, so each state picture can be told apart by what Shown returns.
constexpr TColor kUp = clRed, kHot = RGB(0, 255, 0), kDown = clBlue, kDisable = clGray;

// A 60 x 40 button at (10, 10) with one colour per state picture of group 1.
class ImageButtonTest : public ::testing::Test {
protected:
    // The button spans x 10..69 and y 10..49, so (20, 20) is inside it and (150, 150) outside in
    // the tests below.
    ImageButtonTest() : m_button(m_form.AddButton(10, 10, 60, 40)) {
        Fill(m_button.PictureUp(), 8, 8, kUp);
        Fill(m_button.PictureHot(), 8, 8, kHot);
        Fill(m_button.PictureDown(), 8, 8, kDown);
        Fill(m_button.PictureDisable(), 8, 8, kDisable);
    }

    // Declared before m_button so the form exists when the initializer calls AddButton; the
    // reference stays valid only while the form owns the button.
    ButtonForm m_form;
    TxImageButton& m_button;
};

// A button left as constructed, used on a shown form: it covers 105 x 105 pixels, shows the hand
// over itself, clicks without ending anything, and with no picture and no caption lets the form's
// background show.
TEST(ImageButtonDefaultsTest, ANewButtonIsAnInvisibleHandPointingAreaThatClicksWithoutAResult) {
    ButtonForm form;
    auto* button = new TxImageButton(&form.Form());
    button->SetParent(&form.Form());
    int clicks = 0;
    button->OnClick = [&](TComponent*) { ++clicks; };
    form.Form().Show();
    // Show must have created the native window, and the cast relies on the headless platform the
    // tests run on.
    auto* window = static_cast<platform::HeadlessWindow*>(form.Form().NativeWindow());
    ASSERT_NE(window, nullptr);

    // A 105-pixel square from the origin covers 0..104, so (104, 104) is its last pixel and (106,
    // 106) lies outside.
    form.Click(104, 104);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(window->Cursor(), platform::CursorKind::HandPoint);
    EXPECT_EQ(form.Form().ModalResult(), mrNone);
    form.Click(106, 106);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(window->Cursor(), platform::CursorKind::Default);

    // The corners and the centre of that square all show the form's background.
    for (TPoint at : {TPoint{0, 0}, TPoint{52, 52}, TPoint{104, 104}})
        EXPECT_EQ(form.Paint().GetPixel(at.X, at.Y), ButtonForm::kBackground);
    form.Form().Hide();
}

TEST_F(ImageButtonTest, DownIsIgnoredWithoutCheckStyle) {
    m_button.SetDown(true);
    EXPECT_FALSE(m_button.Down());
    EXPECT_EQ(Shown(m_button), kUp);
    m_button.SetCheckStyle(true);
    m_button.SetDown(true);
    EXPECT_TRUE(m_button.Down());
    EXPECT_EQ(Shown(m_button), kDown);
}

TEST_F(ImageButtonTest, TheActiveGroupNeverFallsBackToTheOther) {
    Fill(m_button.Group2_PictureUp(), 8, 8, clNavy);
    m_button.SetUsingPictureGroup2(true);
    EXPECT_EQ(Shown(m_button), clNavy);
    // Moving in makes the button hot, and group 2's hot picture has never been filled.
    m_form.Move(20, 20);
    EXPECT_EQ(Shown(m_button), kNoPicture) << "Group2_PictureHot is empty; PictureHot is not consulted";
    m_button.SetUsingPictureGroup2(false);
    // Back in group 1 the button is still hot, so group 1's hot picture shows.
    EXPECT_EQ(Shown(m_button), kHot);
}

TEST_F(ImageButtonTest, RightButtonShowsDownUntilReleasedAndNeverClicks) {
    int clicks = 0;
    m_button.OnClick = [&](TComponent*) { ++clicks; };
    m_form.Move(20, 20);
    // A right press shows the down picture just as a left one does.
    m_form.Press(20, 20, platform::MouseButton::Right);
    EXPECT_EQ(Shown(m_button), kDown);
    m_form.Release(20, 20, platform::MouseButton::Right);
    EXPECT_EQ(Shown(m_button), kHot);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ImageButtonTest, ClickShowsTheUpPictureWhileThePointerStays) {
    int clicks = 0;
    m_button.OnClick = [&](TComponent* sender) {
        EXPECT_EQ(sender, &m_button);
        ++clicks;
    };
    m_form.Move(20, 20);
    m_form.Press(20, 20);
    EXPECT_EQ(Shown(m_button), kDown);
    m_form.Release(20, 20);
    EXPECT_EQ(clicks, 1);
    // After a click the up picture shows rather than the hot one, though the pointer is over the
    // button.
    EXPECT_EQ(Shown(m_button), kUp);
    m_form.Move(21, 21);
    EXPECT_EQ(Shown(m_button), kUp) << "the pointer has not left and entered again";
    m_form.Move(150, 150);
    m_form.Move(20, 20);
    EXPECT_EQ(Shown(m_button), kHot);
}

TEST_F(ImageButtonTest, AReleaseOutsideTheButtonDoesNotClick) {
    int clicks = 0;
    m_button.OnClick = [&](TComponent*) { ++clicks; };
    m_form.Move(20, 20);
    m_form.Press(20, 20);
    m_form.Move(150, 150);
    EXPECT_EQ(Shown(m_button), kDown) << "still pressed while the pointer is away";
    // Releasing away from the button drops the press without a click.
    m_form.Release(150, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Shown(m_button), kUp);
}

TEST_F(ImageButtonTest, EnterAndLeaveEventsFollowHot) {
    int entered = 0, left = 0;
    m_button.OnMouseEnter = [&](TComponent*) { ++entered; };
    m_button.OnMouseLevel = [&](TComponent*) { ++left; };
    m_form.Move(20, 20);
    m_form.Move(150, 150);
    // While the button is disabled, the second pass over it raises neither event, so each count
    // stays at 1.
    m_button.SetEnabled(false);
    m_form.Move(20, 20);
    m_form.Move(150, 150);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// Enabling ignores Hot; Hot stays true from before the button was disabled until a re-selection.
TEST_F(ImageButtonTest, DisabledWhileHotThenEnabledShowsUpThenHot) {
    m_form.Move(20, 20);
    EXPECT_EQ(Shown(m_button), kHot);
    m_button.SetEnabled(false);
    EXPECT_EQ(Shown(m_button), kDisable);
    m_form.Move(150, 150);
    m_button.SetEnabled(true);
    EXPECT_EQ(Shown(m_button), kUp);
    // SetCaption is the re-selection here; with Hot still true it picks the hot picture, though
    // the pointer is away.
    m_button.SetCaption("x");
    EXPECT_EQ(Shown(m_button), kHot);
}

TEST_F(ImageButtonTest, EnablingADownButtonShowsTheDownPicture) {
    m_button.SetCheckStyle(true);
    m_button.SetDown(true);
    // Down survives disabling, which shows the disable picture instead.
    m_button.SetEnabled(false);
    EXPECT_EQ(Shown(m_button), kDisable);
    m_button.SetEnabled(true);
    EXPECT_EQ(Shown(m_button), kDown);
}

TEST_F(ImageButtonTest, CheckStyleClickTogglesDownUnlessVetoed) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowed" : "vetoed");
        // A fresh form for each pass keeps the first pass's Down state out of the second.
        ButtonForm form;
        TxImageButton& button = form.AddButton(10, 10, 60, 40);
        button.SetCheckStyle(true);
        button.SetModalResult(mrYes);
        std::vector<std::string> calls;
        button.OnCheckStateChanging = [&](TComponent*, bool isDown, bool& allowChange) {
            // isDown reports the state before the change, so the first call says up.
            calls.push_back(std::string("changing ") + (isDown ? "down" : "up"));
            allowChange = allow;
        };
        button.OnCheckStateChanged = [&](TComponent*, bool isDown) {
            calls.push_back(std::string("changed ") + (isDown ? "down" : "up"));
        };
        button.OnClick = [&](TComponent*) {
            calls.push_back("click with modal result " + std::to_string(form.Form().ModalResult()));
        };
        form.Click(20, 20);
        // A veto drops only the changed event; OnClick still runs, and by then the form already
        // holds the button's mrYes, printed as 6.
        const std::vector<std::string> expected =
            allow ? std::vector<std::string>{"changing up", "changed down", "click with modal result 6"}
                  : std::vector<std::string>{"changing up", "click with modal result 6"};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(button.Down(), allow);
    }
}

TEST_F(ImageButtonTest, ModalResultZeroClearsTheFormsResult) {
    // Clicking writes the button's default modal result of zero to the form, replacing mrOk.
    m_form.Form().SetModalResult(mrOk);
    m_form.Click(20, 20);
    EXPECT_EQ(m_form.Form().ModalResult(), mrNone);
}

// The button draws the shown state picture itself: what is loaded into it is what the next
// paint shows, with no copy in between.
TEST_F(ImageButtonTest, LoadingTheHotPictureNeitherReselectsNorRepaints) {
    m_form.Move(20, 20);
    m_form.Paint();
    // Everything pending has been painted, so any later pending paint would come from the load.
    ASSERT_FALSE(m_form.Form().HasPendingPaint());
    Fill(m_button.PictureHot(), 8, 8, clWhite);
    EXPECT_FALSE(m_form.Form().HasPendingPaint());
    EXPECT_EQ(Shown(m_button), clWhite);
    // (40, 30) is the centre of the 60 x 40 button at (10, 10): 10 + 30 and 10 + 20.
    EXPECT_EQ(m_form.Paint().GetPixel(40, 30), clWhite) << "the picture's centre, drawn as loaded";
}

// Up shows while Hot is still true (see above); a re-selection would show the hot picture.
TEST_F(ImageButtonTest, OnlyTheOtherStatePicturesReselectWhenLoaded) {
    m_form.Move(20, 20);
    m_button.SetEnabled(false);
    m_form.Move(150, 150);
    m_button.SetEnabled(true);
    ASSERT_EQ(Shown(m_button), kUp);
    // Loading the hot picture does not re-select, so up still shows.
    Fill(m_button.PictureHot(), 8, 8, clWhite);
    EXPECT_EQ(Shown(m_button), kUp);
    // Loading the down picture does re-select, and with Hot still true the newly white hot picture
    // shows.
    Fill(m_button.PictureDown(), 8, 8, clBlack);
    EXPECT_EQ(Shown(m_button), clWhite);
}

// A handler that frees the button ends the click there: nothing touches the freed button.
TEST_F(ImageButtonTest, AHandlerMayFreeTheButton) {
    m_button.SetCheckStyle(true);
    bool clicked = false;
    // Deleting the sender in the changed event, which comes before OnClick, must end the click
    // there.
    m_button.OnCheckStateChanged = [](TComponent* sender, bool) { delete sender; };
    m_button.OnClick = [&](TComponent*) { clicked = true; };
    m_form.Click(20, 20);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(m_form.Form().ControlCount(), 0);
}

TEST_F(ImageButtonTest, ImageListFramesOverwriteTheStatePictures) {
    TImageList list(nullptr);
    list.SetWidth(8);
    list.SetHeight(8);
    // Frame 0 is white and frame 1 is black.
    list.Add(TBitmap(8, 8, clWhite));
    list.Add(TBitmap(8, 8, clBlack));

    m_button.SetDisabledImages(&list);
    m_button.SetPictureDisableImageIndex(2);
    m_button.SetEnabled(false);
    EXPECT_EQ(Shown(m_button), kDisable) << "index 2 of a list of two leaves PictureDisable unchanged";

    // A valid index copies the frame into PictureDisable itself, which the disabled button shows.
    m_button.SetPictureDisableImageIndex(1);
    EXPECT_EQ(m_button.PictureDisable().Bitmap().GetPixel(0, 0), clBlack) << "the frame is in the property";
    EXPECT_EQ(Shown(m_button), clBlack) << "the shown state picture itself";

    m_button.SetImages(&list);
    // Images feeds PictureUp the same way: frame 0 turns it white.
    m_button.SetPictureUpImageIndex(0);
    m_button.SetEnabled(true);
    EXPECT_EQ(Shown(m_button), clWhite);
}

TEST_F(ImageButtonTest, ADestroyedImageListIsUnassigned) {
    auto list = std::make_unique<TImageList>(nullptr);
    m_button.SetImages(list.get());
    m_button.SetHotImages(list.get());
    // Destroying the list clears both of the button's references to it.
    list.reset();
    EXPECT_EQ(m_button.Images(), nullptr);
    EXPECT_EQ(m_button.HotImages(), nullptr);
    m_form.Move(20, 20);
    EXPECT_EQ(Shown(m_button), kHot);
}

TEST_F(ImageButtonTest, StockGlyphsNeedTheNormalButtonStyle) {
    // Ignored while the normal button style is off: the kind stays bkCustom and PictureUp keeps
    // its 8 x 8 fill.
    m_button.SetNormalPicKind(bkOK);
    EXPECT_EQ(m_button.NormalPicKind(), bkCustom);
    EXPECT_EQ(m_button.PictureUp().Width(), 8);

    m_button.SetNormalButtonStyle(true);
    // The normal style drops the hand cursor, which returns when the style is switched off.
    EXPECT_EQ(m_button.Cursor(), crDefault);
    m_button.SetNormalPicKind(bkAll);
    EXPECT_EQ(m_button.NormalPicKind(), bkAll);
    EXPECT_EQ(m_button.PictureUp().Width(), 18) << "the enabled half of the two-frame glyph";
    EXPECT_EQ(m_button.PictureUp().Height(), 19);
    EXPECT_EQ(m_button.CurrentPicture().Width(), 18);

    // Turning the style off resets the kind but leaves the loaded glyph in PictureUp.
    m_button.SetNormalButtonStyle(false);
    EXPECT_EQ(m_button.NormalPicKind(), bkCustom);
    EXPECT_EQ(m_button.Cursor(), crHandPoint);
    EXPECT_EQ(m_button.PictureUp().Height(), 19) << "switching the style keeps PictureUp";
}

TEST_F(ImageButtonTest, AStockGlyphGoesIntoTheActiveGroup) {
    m_button.SetNormalButtonStyle(true);
    m_button.SetUsingPictureGroup2(true);
    // With group 2 active the glyph, 18 x 18 here, lands in Group2_PictureUp, while group 1 keeps
    // its 8-pixel fill.
    m_button.SetNormalPicKind(bkCancel);
    EXPECT_EQ(m_button.Group2_PictureUp().Width(), 18);
    EXPECT_EQ(m_button.Group2_PictureUp().Height(), 18);
    EXPECT_EQ(m_button.PictureUp().Width(), 8);
}

}
