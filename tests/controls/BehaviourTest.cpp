#include "ButtonFixture.h"

#include "toolkit/TImageList.h"

namespace {

constexpr TColor kUp = clRed, kHot = RGB(0, 255, 0), kDown = clBlue, kDisable = clGray;

// A 60 x 40 button at (10, 10) with one colour per state picture of group 1.
class ImageButtonTest : public ::testing::Test {
protected:
    ImageButtonTest() : button(form.AddButton(10, 10, 60, 40)) {
        Fill(button.PictureUp(), 8, 8, kUp);
        Fill(button.PictureHot(), 8, 8, kHot);
        Fill(button.PictureDown(), 8, 8, kDown);
        Fill(button.PictureDisable(), 8, 8, kDisable);
    }

    ButtonForm form;
    TxImageButton& button;
};

TEST(ImageButtonDefaultsTest, NewButtonHasTheInitialValues) {
    TxImageButton button(nullptr);
    EXPECT_EQ(button.Width(), 105);
    EXPECT_EQ(button.Height(), 105);
    EXPECT_EQ(button.Cursor(), crHandPoint);
    for (int index : {button.PictureUpImageIndex(), button.PictureHotImageIndex(), button.PictureDownImageIndex(),
                      button.PictureDisableImageIndex(), button.Group2_PictureUpImageIndex(),
                      button.Group2_PictureHotImageIndex(), button.Group2_PictureDownImageIndex(),
                      button.Group2_PictureDisableImageIndex()})
        EXPECT_EQ(index, -1);
    EXPECT_TRUE(button.ShowCaption());
    EXPECT_EQ(button.CaptionAligment(), taCenter);
    EXPECT_EQ(button.CaptionDownOffset(), 1);
    EXPECT_EQ(button.NormalButtonImgLeftMargin(), 5);
    EXPECT_TRUE(button.NormalButtonDrawBorder());
    EXPECT_TRUE(button.LaveAllControlFocuOnClick());
    EXPECT_EQ(button.NormalButtonColor(), clBtnFace);
    EXPECT_EQ(button.ModalResult(), mrNone);
    EXPECT_TRUE(button.CurrentPicture().Empty());
    EXPECT_TRUE(button.ControlStyle().Contains(csReplicatable));

    TFont expected = button.Font();
    EXPECT_TRUE(button.FontHot().SameAs(expected));
    EXPECT_TRUE(button.FontDown().SameAs(expected));
    expected.SetColor(clGrayText);
    EXPECT_TRUE(button.FontDisable().SameAs(expected));
}

TEST_F(ImageButtonTest, DownIsIgnoredWithoutCheckStyle) {
    button.SetDown(true);
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(Shown(button), kUp);
    button.SetCheckStyle(true);
    button.SetDown(true);
    EXPECT_TRUE(button.Down());
    EXPECT_EQ(Shown(button), kDown);
}

TEST_F(ImageButtonTest, TheActiveGroupNeverFallsBackToTheOther) {
    Fill(button.Group2_PictureUp(), 8, 8, clNavy);
    button.SetUsingPictureGroup2(true);
    EXPECT_EQ(Shown(button), clNavy);
    form.Move(20, 20);
    EXPECT_EQ(Shown(button), kNoPicture) << "Group2_PictureHot is empty; PictureHot is not consulted";
    button.SetUsingPictureGroup2(false);
    EXPECT_EQ(Shown(button), kHot);
}

TEST_F(ImageButtonTest, RightButtonShowsDownUntilReleasedAndNeverClicks) {
    int clicks = 0;
    button.OnClick = [&](TComponent*) { ++clicks; };
    form.Move(20, 20);
    form.Press(20, 20, platform::MouseButton::Right);
    EXPECT_EQ(Shown(button), kDown);
    form.Release(20, 20, platform::MouseButton::Right);
    EXPECT_EQ(Shown(button), kHot);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ImageButtonTest, ClickShowsTheUpPictureWhileThePointerStays) {
    int clicks = 0;
    button.OnClick = [&](TComponent* sender) {
        EXPECT_EQ(sender, &button);
        ++clicks;
    };
    form.Move(20, 20);
    form.Press(20, 20);
    EXPECT_EQ(Shown(button), kDown);
    form.Release(20, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Shown(button), kUp);
    form.Move(21, 21);
    EXPECT_EQ(Shown(button), kUp) << "the pointer has not left and entered again";
    form.Move(150, 150);
    form.Move(20, 20);
    EXPECT_EQ(Shown(button), kHot);
}

TEST_F(ImageButtonTest, AReleaseOutsideTheButtonDoesNotClick) {
    int clicks = 0;
    button.OnClick = [&](TComponent*) { ++clicks; };
    form.Move(20, 20);
    form.Press(20, 20);
    form.Move(150, 150);
    EXPECT_EQ(Shown(button), kDown) << "still pressed while the pointer is away";
    form.Release(150, 150);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Shown(button), kUp);
}

TEST_F(ImageButtonTest, EnterAndLeaveEventsFollowHot) {
    int entered = 0, left = 0;
    button.OnMouseEnter = [&](TComponent*) { ++entered; };
    button.OnMouseLevel = [&](TComponent*) { ++left; };
    form.Move(20, 20);
    form.Move(150, 150);
    button.SetEnabled(false);
    form.Move(20, 20);
    form.Move(150, 150);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// Enabling ignores Hot; Hot stays true from before the button was disabled until a re-selection.
TEST_F(ImageButtonTest, DisabledWhileHotThenEnabledShowsUpThenHot) {
    form.Move(20, 20);
    EXPECT_EQ(Shown(button), kHot);
    button.SetEnabled(false);
    EXPECT_EQ(Shown(button), kDisable);
    form.Move(150, 150);
    button.SetEnabled(true);
    EXPECT_EQ(Shown(button), kUp);
    button.SetCaption("x");
    EXPECT_EQ(Shown(button), kHot);
}

TEST_F(ImageButtonTest, EnablingADownButtonShowsTheDownPicture) {
    button.SetCheckStyle(true);
    button.SetDown(true);
    button.SetEnabled(false);
    EXPECT_EQ(Shown(button), kDisable);
    button.SetEnabled(true);
    EXPECT_EQ(Shown(button), kDown);
}

TEST_F(ImageButtonTest, CheckStyleClickTogglesDownUnlessVetoed) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowed" : "vetoed");
        ButtonForm form;
        TxImageButton& button = form.AddButton(10, 10, 60, 40);
        button.SetCheckStyle(true);
        button.SetModalResult(mrYes);
        std::vector<std::string> calls;
        button.OnCheckStateChanging = [&](TComponent*, bool isDown, bool& allowChange) {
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
        const std::vector<std::string> expected =
            allow ? std::vector<std::string>{"changing up", "changed down", "click with modal result 6"}
                  : std::vector<std::string>{"changing up", "click with modal result 6"};
        EXPECT_EQ(calls, expected);
        EXPECT_EQ(button.Down(), allow);
    }
}

TEST_F(ImageButtonTest, ModalResultZeroClearsTheFormsResult) {
    form.Form().SetModalResult(mrOk);
    form.Click(20, 20);
    EXPECT_EQ(form.Form().ModalResult(), mrNone);
}

TEST_F(ImageButtonTest, LoadingTheHotPictureNeitherReselectsNorRepaints) {
    form.Move(20, 20);
    form.Paint();
    ASSERT_FALSE(form.Form().HasPendingPaint());
    Fill(button.PictureHot(), 8, 8, clWhite);
    EXPECT_EQ(Shown(button), kHot) << "the old copy stays until the next paint";
    EXPECT_FALSE(form.Form().HasPendingPaint());
    form.Paint();
    EXPECT_EQ(Shown(button), clWhite) << "the painter copies the shown state picture";
}

// Up shows while Hot is still true (see above); a re-selection would show the hot picture.
TEST_F(ImageButtonTest, OnlyTheOtherStatePicturesReselectWhenLoaded) {
    form.Move(20, 20);
    button.SetEnabled(false);
    form.Move(150, 150);
    button.SetEnabled(true);
    ASSERT_EQ(Shown(button), kUp);
    Fill(button.PictureHot(), 8, 8, clWhite);
    EXPECT_EQ(Shown(button), kUp);
    Fill(button.PictureDown(), 8, 8, clBlack);
    EXPECT_EQ(Shown(button), clWhite);
}

// A handler that frees the button ends the click there: nothing touches the freed button.
TEST_F(ImageButtonTest, AHandlerMayFreeTheButton) {
    button.SetCheckStyle(true);
    bool clicked = false;
    button.OnCheckStateChanged = [](TComponent* sender, bool) { delete sender; };
    button.OnClick = [&](TComponent*) { clicked = true; };
    form.Click(20, 20);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(form.Form().ControlCount(), 0);
}

TEST_F(ImageButtonTest, ImageListFramesOverwriteTheStatePictures) {
    TImageList list(nullptr);
    list.SetWidth(8);
    list.SetHeight(8);
    list.Add(TBitmap(8, 8, clWhite));
    list.Add(TBitmap(8, 8, clBlack));

    button.SetDisabledImages(&list);
    button.SetPictureDisableImageIndex(2);
    button.SetEnabled(false);
    EXPECT_EQ(Shown(button), kDisable) << "index 2 of a list of two leaves PictureDisable unchanged";

    button.SetPictureDisableImageIndex(1);
    EXPECT_EQ(button.PictureDisable().Bitmap().GetPixel(0, 0), clBlack) << "the frame is in the property";
    EXPECT_EQ(Shown(button), kDisable) << "the shown state picture is copied again at the next paint";
    form.Paint();
    EXPECT_EQ(Shown(button), clBlack);

    button.SetImages(&list);
    button.SetPictureUpImageIndex(0);
    button.SetEnabled(true);
    EXPECT_EQ(Shown(button), clWhite);
}

TEST_F(ImageButtonTest, ADestroyedImageListIsUnassigned) {
    auto list = std::make_unique<TImageList>(nullptr);
    button.SetImages(list.get());
    button.SetHotImages(list.get());
    list.reset();
    EXPECT_EQ(button.Images(), nullptr);
    EXPECT_EQ(button.HotImages(), nullptr);
    form.Move(20, 20);
    EXPECT_EQ(Shown(button), kHot);
}

TEST_F(ImageButtonTest, StockGlyphsNeedTheNormalButtonStyle) {
    button.SetNormalPicKind(bkOK);
    EXPECT_EQ(button.NormalPicKind(), bkCustom);
    EXPECT_EQ(button.PictureUp().Width(), 8);

    button.SetNormalButtonStyle(true);
    EXPECT_EQ(button.Cursor(), crDefault);
    button.SetNormalPicKind(bkAll);
    EXPECT_EQ(button.NormalPicKind(), bkAll);
    EXPECT_EQ(button.PictureUp().Width(), 18) << "the enabled half of the two-frame glyph";
    EXPECT_EQ(button.PictureUp().Height(), 19);
    EXPECT_EQ(button.CurrentPicture().Width(), 18);

    button.SetNormalButtonStyle(false);
    EXPECT_EQ(button.NormalPicKind(), bkCustom);
    EXPECT_EQ(button.Cursor(), crHandPoint);
    EXPECT_EQ(button.PictureUp().Height(), 19) << "switching the style keeps PictureUp";
}

TEST_F(ImageButtonTest, AStockGlyphGoesIntoTheActiveGroup) {
    button.SetNormalButtonStyle(true);
    button.SetUsingPictureGroup2(true);
    button.SetNormalPicKind(bkCancel);
    EXPECT_EQ(button.Group2_PictureUp().Width(), 18);
    EXPECT_EQ(button.Group2_PictureUp().Height(), 18);
    EXPECT_EQ(button.PictureUp().Width(), 8);
}

}
