/*
 * Checks ApplyDialogSkin against a form laid out like a password dialog: a banner panel holding an
 * icon and a title image, above a stretched image bar holding two image buttons. Each test builds
 * that form afresh in SetUp on the headless desktop from SkinTest, lays the default skin beside
 * the program with SkinBesideProgram, calls ApplyDialogSkin and reads back sizes, positions and
 * pictures. The cases cover the dressed layout, buttons that follow the bar's later width, which
 * children get dressed, and skin files that are missing, a FIFO or far too large, each of which
 * must end the dressing quietly.
 */
#include "SkinTestSupport.h"
#include "controls/TImage.h"
#include "controls/TRzPanel.h"
#include "controls/TxImageButton.h"
#include "skin/ApplyDialogSkin.h"
#include "skin/SkinFiles.h"
#include "skin/TxImagePanel.h"
#include "toolkit/TApplication.h"

#include <gtest/gtest.h>

namespace {

// Adds nothing to TxImageButton, so a later case can show that only children whose type is exactly
// TxImageButton get pictures and a new place.
class TDerivedButton : public TxImageButton {
public:
    using TxImageButton::TxImageButton;
};

// The password dialog's arrangement: a 65-high banner with an icon and a title on top, and a
// 411-wide button bar below with two image buttons, all undressed as designed.
class DialogSkin : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        m_form = std::make_unique<TForm>(nullptr);
        m_form->SetBorderStyle(bsNone);
        m_form->SetBounds(0, 0, 411, 300);
        banner = Add<TRzPanel>(m_form.get(), Bounds(0, 0, 411, 50));
        icon = Add<TImage>(banner, Bounds(0, 0, 40, 40));
        title = Add<TImage>(banner, Bounds(40, 0, 300, 40));
        bar = Add<TxImagePanel>(m_form.get(), Bounds(0, 240, 411, 30));
        bar->SetImageStyle(isStretch);
        bar->SetShowImage(true);
        ok = Add<TxImageButton>(bar, Bounds(10, 10, 60, 20));
        no = Add<TxImageButton>(bar, Bounds(80, 10, 60, 20));
    }
    void TearDown() override {
        // The form and every control it owns go first, while the headless platform installed by
        // SkinTest::SetUp is still in place.
        m_form.reset();
        SkinTest::TearDown();
    }

    template <class T>
    T* Add(TWinControl* parent, const TRect& bounds) {
        // Each control is created with the form as its owner and only then put under `parent`, so
        // resetting m_form frees every control whatever its parent.
        auto* control = new T(m_form.get());
        control->SetParent(parent);
        control->SetBoundsRect(bounds);
        return control;
    }

    std::unique_ptr<TForm> m_form;
    TRzPanel* banner = nullptr;
    TImage* icon = nullptr;
    TImage* title = nullptr;
    TxImagePanel* bar = nullptr;
    TxImageButton* ok = nullptr;
    TxImageButton* no = nullptr;
};

TEST_F(DialogSkin, DressesBannerBarAndButtonsFromTheRightEnd) {
    SkinBesideProgram skin;
    ApplyDialogSkin(bar, icon, title);
    EXPECT_EQ(banner->Height(), 65);
    EXPECT_EQ(icon->Width(), 65);
    EXPECT_EQ(icon->Height(), 65);
    EXPECT_EQ(title->Height(), 65);
    EXPECT_EQ(title->Picture().Width(), 346);
    EXPECT_EQ(bar->Height(), 45);
    EXPECT_EQ(bar->Image().Width(), 64);
    // The bar is 411 wide, so the last button ends 2 pixels short of its right end (334 + 75 =
    // 409), and the one before it sits a further 2-pixel gap to the left (334 - 2 - 75 = 257),
    // both at top 0 with the bar's full 45-pixel height.
    EXPECT_EQ(no->BoundsRect(), Bounds(334, 0, 75, 45));
    EXPECT_EQ(ok->BoundsRect(), Bounds(257, 0, 75, 45));
    for (TxImageButton* button : {ok, no}) {
        EXPECT_FALSE(button->PictureUp().Empty());
        EXPECT_FALSE(button->PictureDown().Empty());
        EXPECT_FALSE(button->PictureHot().Empty());
        EXPECT_FALSE(button->PictureDisable().Empty());
    }
    EXPECT_TRUE(Application->ModalForms().empty());

    // Again with the same width: the same layout.
    ApplyDialogSkin(bar, icon, title);
    EXPECT_EQ(no->BoundsRect(), Bounds(334, 0, 75, 45));
    EXPECT_EQ(ok->BoundsRect(), Bounds(257, 0, 75, 45));
}

TEST_F(DialogSkin, ButtonsFollowLaterChangesOfTheBarsWidth) {
    SkinBesideProgram skin;
    ApplyDialogSkin(bar, icon, title);
    // Narrowing the bar by 6 moves each button 6 to the left (405 - 2 - 75 = 328, then 328 - 2 -
    // 75 = 251), so the right-anchored layout holds after ApplyDialogSkin has returned, not only
    // while it runs.
    bar->SetWidth(405);
    EXPECT_EQ(no->Left(), 328);
    EXPECT_EQ(ok->Left(), 251);
    EXPECT_EQ(no->Top(), 0);
}

TEST_F(DialogSkin, OnlyExactImageButtonsAreDressedEachLeftOfTheChildAfterIt) {
    SkinBesideProgram skin;
    // With both designed buttons gone, the bar holds only the four children added below, in this
    // order.
    delete ok;
    delete no;
    auto* a = Add<TxImageButton>(bar, Bounds(0, 5, 10, 10));
    auto* c = Add<TImage>(bar, Bounds(150, 5, 30, 12));
    auto* derived = Add<TDerivedButton>(bar, Bounds(200, 5, 10, 10));
    auto* b = Add<TxImageButton>(bar, Bounds(300, 5, 10, 10));
    // Null icon and title leave the banner as designed, so only the bar and its buttons are
    // dressed.
    ApplyDialogSkin(bar, nullptr, nullptr);
    // b is the bar's last child, so it takes the right-end place that the designed no button had.
    EXPECT_EQ(b->BoundsRect(), Bounds(334, 0, 75, 45));
    // a comes just before c among the bar's children, so it is placed against c's left edge of
    // 150, at 150 - 75 - 2 = 73, even though c is not a button and keeps its own bounds.
    EXPECT_EQ(a->BoundsRect(), Bounds(150 - 75 - 2, 0, 75, 45));
    EXPECT_EQ(c->BoundsRect(), Bounds(150, 5, 30, 12));
    // The derived button is neither moved nor given pictures.
    EXPECT_EQ(derived->BoundsRect(), Bounds(200, 5, 10, 10));
    EXPECT_TRUE(derived->PictureUp().Empty());
    // Without icon and title the banner keeps its design.
    EXPECT_EQ(banner->Height(), 50);
    EXPECT_TRUE(icon->Picture().Empty());
    EXPECT_TRUE(title->Picture().Empty());
}

TEST_F(DialogSkin, ABarWithoutButtonsOnlyTakesItsPictureAndHeight) {
    SkinBesideProgram skin;
    delete ok;
    delete no;
    // A bar with no buttons left still gets its stretched picture and its 45-pixel height.
    ApplyDialogSkin(bar, icon, title);
    EXPECT_EQ(bar->Height(), 45);
    EXPECT_FALSE(bar->Image().Empty());
}

TEST_F(DialogSkin, FailuresAreSwallowedAndWhatWasDoneStays) {
    {
        SkinBesideProgram skin;
        // Without the style file nothing is dressed at all: the banner, the icon, the bar and the
        // button positions all stay as designed.
        skin.RemoveStyleFile();
        ApplyDialogSkin(bar, icon, title);
        EXPECT_EQ(banner->Height(), 50);
        EXPECT_TRUE(icon->Picture().Empty());
        EXPECT_TRUE(bar->Image().Empty());
        EXPECT_EQ(no->BoundsRect(), Bounds(80, 10, 60, 20));
    }
    {
        SkinBesideProgram skin;
        // With the title picture gone, the banner has already grown to 65 and the icon has its
        // picture, but nothing after the title is touched: the bar keeps its designed 30-pixel
        // height and no picture, and the buttons stay bare.
        skin.Remove(SkinFiles::BannerTitle);
        ApplyDialogSkin(bar, icon, title);
        EXPECT_EQ(banner->Height(), 65);
        EXPECT_FALSE(icon->Picture().Empty());
        EXPECT_TRUE(title->Picture().Empty());
        EXPECT_TRUE(bar->Image().Empty());
        EXPECT_EQ(bar->Height(), 30);
        EXPECT_TRUE(no->PictureUp().Empty());
    }
    {
        SkinBesideProgram skin;
        skin.Remove(SkinFiles::BarButtonHot);
        ApplyDialogSkin(bar, icon, title);
        EXPECT_FALSE(bar->Image().Empty());
        // The last button met first: its up and down pictures loaded, then the walk ended.
        EXPECT_FALSE(no->PictureDown().Empty());
        EXPECT_TRUE(no->PictureHot().Empty());
        // The failing button keeps its designed bounds, so each button's pictures are loaded
        // before it is placed.
        EXPECT_EQ(no->BoundsRect(), Bounds(80, 10, 60, 20));
        EXPECT_TRUE(ok->PictureUp().Empty());
    }
    // No error box ever appeared: a modal one would have found no step and failed the test.
    EXPECT_TRUE(Application->ModalForms().empty());
}

// A picture too large to read, or a FIFO whose opening would wait for a writer, is one more
// failure that the dialog's skin swallows.
TEST_F(DialogSkin, PicturesRefusedUnreadAreSwallowedToo) {
#if !defined(_WIN32)
    {
        SkinBesideProgram skin;
        // Opening a FIFO that has no writer on its other end could block, so merely reaching the
        // next line shows the icon file was refused without being opened for reading.
        SkinBesideProgram::MakeFifo(skin.Folder() + SkinFiles::BannerIcon);
        ApplyDialogSkin(bar, icon, title);
        EXPECT_TRUE(icon->Picture().Empty()) << "a FIFO is refused without waiting for a writer";
    }
#endif
    {
        SkinBesideProgram skin;
        // A sparse one-gigabyte bar picture; the title, dressed before the bar, still gets its
        // picture.
        skin.Grow(SkinFiles::ButtonBar, 1ULL << 30);
        ApplyDialogSkin(bar, icon, title);
        EXPECT_FALSE(title->Picture().Empty());
        EXPECT_TRUE(bar->Image().Empty()) << "a gigabyte picture is refused unread";
    }
    EXPECT_TRUE(Application->ModalForms().empty());
}

}
