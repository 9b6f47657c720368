/*
 * Checks the skinned base form against a headless desktop: its designed layout, loading its
 * sixteen frame pictures from the skin folder, the single error box and partial load on the first
 * failure, the edge widths after painting, dragging by the title bar, maximising, clamping to the
 * work area, minimising and closing. Each test first creates a SkinBesideProgram, which the
 * failure cases alter before the form is created, because every creation reads the skin again.
 * Mouse and key input is posted to the desktop as events and then handled by ProcessMessages,
 * ShowModal or the idle hook, and the tests check the form's state afterwards.
 */
#include "SkinTestSupport.h"
#include "controls/TLabel.h"
#include "controls/TxImageButton.h"
#include "graphics/TPicture.h"
#include "skin/SkinFiles.h"
#include "skin/TfrmBase.h"
#include "skin/TxImagePanel.h"
#include "toolkit/design/CreateForm.h"
#include "toolkit/TApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using platform::Event;

class BaseForm : public SkinTest {
protected:
    // The text of every error box that appears, each closed with Enter.
    void AnswerErrorBoxes() {
        // Runs whenever the desktop is idle. With no modal form up it returns false. Otherwise it
        // records every label caption of the topmost modal form in m_errors, posts Enter to that
        // form's window and returns true. A box with several labels therefore adds several
        // entries.
        Desktop().SetIdleHook([this] {
            const auto& modal = Application->ModalForms();
            if (modal.empty())
                return false;
            TCustomForm* box = modal.back();
            for (int i = 0; i < box->ComponentCount(); ++i)
                if (auto* label = dynamic_cast<TLabel*>(box->Components(i)))
                    m_errors.push_back(label->Caption());
            Event enter;
            enter.type = Event::Type::KeyDown;
            enter.window = box->NativeWindow()->Id();
            enter.key = VK_RETURN;
            Desktop().PostEvent(enter);
            return true;
        });
    }

    // Coordinates are relative to the form's client area, unlike PostAtScreen, which places the
    // event by desktop coordinates through PostMouseAtScreen and always uses the left button.
    void Post(Event::Type type, int x, int y, TCustomForm& form,
              platform::MouseButton button = platform::MouseButton::Left) {
        Event event;
        event.type = type;
        event.window = form.NativeWindow()->Id();
        event.x = x;
        event.y = y;
        event.button = button;
        Desktop().PostEvent(event);
    }
    void PostAtScreen(Event::Type type, int screenX, int screenY, TCustomForm& form) {
        Event event;
        event.type = type;
        event.window = form.NativeWindow()->Id();
        event.screenX = screenX;
        event.screenY = screenY;
        event.button = platform::MouseButton::Left;
        Desktop().PostMouseAtScreen(event);
    }
    // A press at (x, y) of the form, then a drag by (dx, dy) and the release.
    void Drag(TCustomForm& form, int x, int y, int dx, int dy,
              platform::MouseButton button = platform::MouseButton::Left) {
        Post(Event::Type::MouseDown, x, y, form, button);
        // The move and the release are given in screen coordinates computed from the form's
        // position before the drag. They still name the pointer's end point after the window has
        // started to follow it.
        PostAtScreen(Event::Type::MouseMove, form.Left() + x + dx, form.Top() + y + dy, form);
        PostAtScreen(Event::Type::MouseUp, form.Left() + x + dx, form.Top() + y + dy, form);
        // Handles the three posted events before the caller inspects the form's bounds.
        Application->ProcessMessages();
    }

    // The sixteen receivers of the frame's pictures in their loading order.
    static std::vector<TPicture*> Receivers(TfrmBase& form) {
        // The order must match the order in which the form loads its pictures, because LoadedCount
        // reads the length of the loaded prefix as the number of pictures that loaded before the
        // failure.
        return {&form.xImgFrmTop->Image(),         &form.xImgFrmLeft->Image(),
                &form.xImgFrmRight->Image(),       &form.xImgFrmButton->Image(),
                &form.xImgMax->PictureUp(),        &form.xImgMax->PictureHot(),
                &form.xImgMax->PictureDown(),      &form.xImgMax->Group2_PictureUp(),
                &form.xImgMax->Group2_PictureHot(), &form.xImgMax->Group2_PictureDown(),
                &form.xImgClose->PictureUp(),      &form.xImgClose->PictureHot(),
                &form.xImgClose->PictureDown(),    &form.xImgMin->PictureUp(),
                &form.xImgMin->PictureHot(),       &form.xImgMin->PictureDown()};
    }
    // Counts the leading non-empty receivers and expects every receiver after the first empty one
    // to be empty too. An empty picture in the middle followed by loaded ones therefore fails the
    // test. For example, a missing close hot picture leaves receivers 0 to 10 filled (four frame
    // edges, six maximise pictures, close up), so the count is 11.
    static int LoadedCount(TfrmBase& form) {
        std::vector<TPicture*> receivers = Receivers(form);
        int loaded = 0;
        while (loaded < int(receivers.size()) && !receivers[loaded]->Empty())
            ++loaded;
        for (int i = loaded; i < int(receivers.size()); ++i)
            EXPECT_TRUE(receivers[i]->Empty()) << "receiver " << i << " loaded after the failure";
        return loaded;
    }

    // Captions gathered by AnswerErrorBoxes, cleared by the test before each case.
    std::vector<AnsiString> m_errors;
};

TEST_F(BaseForm, DesignGivesTheFrameItsControls) {
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    EXPECT_EQ(form->BorderStyle(), bsNone);
    // 506 by 475 are the designed client size. Later tests derive the right and bottom edge
    // positions from them.
    EXPECT_EQ(form->ClientWidth(), 506);
    EXPECT_EQ(form->ClientHeight(), 475);
    EXPECT_EQ(form->xImgFrmTop->Align(), alTop);
    EXPECT_EQ(form->xImgFrmTop->Height(), 29);
    EXPECT_EQ(form->xImgFrmTop->ImageStyle(), isStretch);
    EXPECT_TRUE(form->xImgFrmTop->ShowImage());
    EXPECT_EQ(form->xImgFrmTop->BorderOuter(), fsNone);
    EXPECT_EQ(form->lbFormCaption->Parent(), form->xImgFrmTop);
    EXPECT_EQ(form->lbFormCaption->BoundsRect().Left, 8);
    EXPECT_EQ(form->lbFormCaption->BoundsRect().Top, 9);
    EXPECT_EQ(form->xImgClose->BoundsRect(), Bounds(476, 2, 29, 27));
    EXPECT_EQ(form->xImgMax->BoundsRect(), Bounds(442, 1, 34, 29));
    EXPECT_EQ(form->xImgMin->BoundsRect(), Bounds(412, 2, 29, 27));
    EXPECT_TRUE(form->xImgClose->Visible());
    EXPECT_FALSE(form->xImgMax->Visible());
    EXPECT_FALSE(form->xImgMin->Visible());
    EXPECT_EQ(form->xImgClose->Cursor(), crHandPoint);
    EXPECT_EQ(form->xImgFrmLeft->Align(), alLeft);
    EXPECT_EQ(form->xImgFrmRight->Align(), alRight);
    EXPECT_EQ(form->xImgFrmButton->Align(), alBottom);
    // The left edge is 2 pixels wide as designed. EdgesAreFivePixelsAfterTheFirstPaint shows it
    // widening to 5 once the form has painted.
    EXPECT_EQ(form->xImgFrmLeft->Width(), 2);
}

TEST_F(BaseForm, LoadsAllSixteenPicturesFromTheStyleFolder) {
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    EXPECT_EQ(LoadedCount(*form), 16);
    EXPECT_EQ(form->xImgFrmTop->Image().Width(), 506);
    EXPECT_EQ(form->xImgFrmTop->Image().Height(), 29);
    EXPECT_EQ(form->xImgClose->PictureUp().Width(), 29);
    EXPECT_EQ(form->xImgMax->Group2_PictureUp().Width(), 34);
    // The disabled pictures are not among the sixteen receivers, so they stay empty.
    EXPECT_TRUE(form->xImgClose->PictureDisable().Empty());
    EXPECT_TRUE(form->xImgMax->Group2_PictureDisable().Empty());
}

TEST_F(BaseForm, EveryCreationReadsTheSkinAgain) {
    // Every creation reads the style file and folder anew. The Jade images are copied beside Blue
    // and the style file is rewritten to select Jade. A form created afterwards shows Jade's top
    // picture, while the first form keeps Blue's pixels.
    SkinBesideProgram blue("Blue", "Blue");
    const auto first = CreateForm<TfrmBase>();
    std::filesystem::copy(std::string(PE_SOURCE_DIR) + "/skins/Images/Jade", SkinRoot() + "Images" + kPathSeparator + "Jade");
    blue.WriteStyleFile("<ImageStyle SELECTSTYLE='Jade'/>");
    const auto second = CreateForm<TfrmBase>();
    TPicture jade;
    jade.LoadFromFile(SkinRoot() + "Images" + kPathSeparator + "Jade" + kPathSeparator + SkinFiles::FrameTop);
    const TBitmap& shown = second->xImgFrmTop->Image().Graphic()->AsBitmap();
    // The pixel at (200, 15) lies inside the 506 by 29 top picture and is compared with the Jade
    // file loaded directly.
    EXPECT_EQ(shown.GetPixel(200, 15), jade.Graphic()->AsBitmap().GetPixel(200, 15));
    EXPECT_NE(shown.GetPixel(200, 15), first->xImgFrmTop->Image().Graphic()->AsBitmap().GetPixel(200, 15));
}

// One way to break the skin. Break alters the prepared folder, Message builds the expected start
// of the error text, and Loaded is how many receivers, in Receivers order, load before the failure
// stops the load.
struct TFailureCase {
    const char* Name;
    std::function<void(const SkinBesideProgram&)> Break;
    std::function<std::string(const SkinBesideProgram&)> Message;
    int Loaded;
};

TEST_F(BaseForm, FirstFailureEndsTheLoadShowsTheErrorAndTheFormStillOpens) {
    const TFailureCase cases[] = {
        {"missing close hot picture", [](const SkinBesideProgram& s) { s.Remove(SkinFiles::CloseHot); },
         [](const SkinBesideProgram& s) {
             return "Cannot open file \"" + s.Folder() + SkinFiles::CloseHot + "\". " + MissingFileReason();
         },
         11},
        {"invalid bitmap",
         [](const SkinBesideProgram& s) { std::ofstream(s.Folder() + SkinFiles::NormalUp) << "not a bitmap"; },
         [](const SkinBesideProgram&) { return std::string("Bitmap image is not valid"); }, 4},
        {"missing style file", [](const SkinBesideProgram& s) { s.RemoveStyleFile(); },
         [](const SkinBesideProgram&) {
             return "Cannot open file \"" + SkinRoot() + "ImageStyle.XML\". " + MissingFileReason();
         },
         0},
        {"malformed style file", [](const SkinBesideProgram& s) { s.WriteStyleFile("<ImageStyle selectstyle="); },
         [](const SkinBesideProgram&) {
             return "The style file \"" + SkinRoot() + "ImageStyle.XML\" cannot be read: ";
         },
         0},
        // Pictures larger than a picture may be, as a file or as pixels, are refused unread.
        {"gigabyte frame picture", [](const SkinBesideProgram& s) { s.Grow(SkinFiles::FrameTop, 1ULL << 30); },
         [](const SkinBesideProgram& s) {
             return "Cannot load JPEG image \"" + s.Folder() + SkinFiles::FrameTop + "\": the file is larger than 64 MiB";
         },
         0},
        {"frame picture of 65535 x 65535 pixels",
         [](const SkinBesideProgram& s) { s.DeclareJpegSize(SkinFiles::FrameTop, 65535, 65535); },
         [](const SkinBesideProgram& s) { return "Cannot load JPEG image \"" + s.Folder() + SkinFiles::FrameTop + "\": "; },
         0},
#if !defined(_WIN32)
        // Files whose opening or reading would wait forever are refused as they are opened.
        {"FIFO as a picture", [](const SkinBesideProgram& s) { s.MakeFifo(s.Folder() + SkinFiles::CloseHot); },
         [](const SkinBesideProgram& s) {
             return "Cannot open file \"" + s.Folder() + SkinFiles::CloseHot + "\". Not a regular file";
         },
         11},
        {"device as a picture", [](const SkinBesideProgram& s) { s.LinkToDevice(s.Folder() + SkinFiles::FrameLeft, "/dev/zero"); },
         [](const SkinBesideProgram& s) {
             return "Cannot open file \"" + s.Folder() + SkinFiles::FrameLeft + "\". Not a regular file";
         },
         1},
        {"FIFO as the style file", [](const SkinBesideProgram& s) { s.MakeFifo(s.StyleFile()); },
         [](const SkinBesideProgram& s) { return "Cannot open file \"" + s.StyleFile() + "\". Not a regular file"; },
         0},
#endif
    };
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a freshly prepared skin, so a break from one case does not carry into the
        // next.
        SkinBesideProgram skin;
        c.Break(skin);
        m_errors.clear();
        // Installed before creation, because the error box appears while the form is being
        // created.
        AnswerErrorBoxes();
        const auto form = CreateForm<TfrmBase>();
        // Exactly one box shows that the load stopped at the first failure instead of reporting
        // every later picture.
        ASSERT_EQ(m_errors.size(), 1u);
        // Only a prefix of the text is compared, because some cases end their expected text where
        // system-dependent wording follows, such as the parser's reason after "cannot be read: ".
        EXPECT_EQ(m_errors[0].substr(0, c.Message(skin).size()), c.Message(skin));
        EXPECT_EQ(LoadedCount(*form), c.Loaded);
        // The form opens and becomes visible despite the failed load.
        form->Show();
        EXPECT_TRUE(WindowOf(*form).Visible());
    }
}

TEST_F(BaseForm, EdgesAreFivePixelsAfterTheFirstPaint) {
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    EXPECT_EQ(form->xImgFrmLeft->Width(), 2);
    form->Show();
    form->Update();
    EXPECT_EQ(form->xImgFrmLeft->Width(), 5);
    EXPECT_EQ(form->xImgFrmRight->Width(), 5);
    EXPECT_EQ(form->xImgFrmButton->Height(), 5);
    // The right edge starts at 506 - 5 = 501 and the bottom edge at 475 - 5 = 470, the client size
    // minus the widened 5-pixel edges.
    EXPECT_EQ(form->xImgFrmRight->Left(), 501);
    EXPECT_EQ(form->xImgFrmButton->Top(), 470);
}

TEST_F(BaseForm, TitleBarPressMovesTheWindowWithAnyButton) {
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    form->Show();
    const TRect start = form->BoundsRect();
    // The point (200, 15) lies on the title bar, away from the caption and the buttons.
    Drag(*form, 200, 15, 30, 20);
    EXPECT_EQ(form->BoundsRect(), start.Offset(30, 20));
    Drag(*form, 200, 15, -10, 5, platform::MouseButton::Right);
    Drag(*form, 200, 15, -10, 5, platform::MouseButton::Middle);
    // The three drags add up: (30, 20) + (-10, 5) + (-10, 5) = (10, 30). This shows the right and
    // middle buttons move the window as the left one does.
    EXPECT_EQ(form->BoundsRect(), start.Offset(10, 30));
}

TEST_F(BaseForm, PressOnTheCaptionOrAButtonDoesNotMove) {
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    form->lbFormCaption->SetCaption("Caption");
    form->Show();
    const TRect start = form->BoundsRect();
    // (12, 12) lies on the caption, which starts at (8, 9) inside the title bar. (480, 10) lies
    // inside the close button's bounds of 476 to 505 by 2 to 29. A move after either press must
    // leave the bounds unchanged.
    Post(Event::Type::MouseDown, 12, 12, *form);
    Post(Event::Type::MouseUp, 12, 12, *form);
    Post(Event::Type::MouseDown, 480, 10, *form, platform::MouseButton::Right);
    Post(Event::Type::MouseUp, 480, 10, *form, platform::MouseButton::Right);
    PostAtScreen(Event::Type::MouseMove, start.Left + 50, start.Top + 50, *form);
    Application->ProcessMessages();
    EXPECT_EQ(form->BoundsRect(), start);
}

TEST_F(BaseForm, MaximisedThroughTheButtonTheTitleBarDoesNotMove) {
    SkinBesideProgram skin;
    // A 1024 by 738 work area sets the maximised bounds checked below.
    Desktop().SetWorkArea({0, 0, 1024, 738});
    const auto form = CreateForm<TfrmBase>();
    form->xImgMax->Show();
    form->Show();
    const TRect start = form->BoundsRect();

    // Calls the click handler directly, so the maximise path runs without a posted mouse event.
    form->xImgMax->OnClick(form->xImgMax);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_TRUE(form->xImgMax->UsingPictureGroup2());
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 1024, 738));
    Post(Event::Type::MouseDown, 200, 15, *form);
    PostAtScreen(Event::Type::MouseMove, 250, 60, *form);
    Post(Event::Type::MouseUp, 200, 15, *form);
    Application->ProcessMessages();
    // While maximised, a title bar press and move leave the bounds at the work area.
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 1024, 738));

    // A double-click on the title bar acts as the button: restored, and moving again.
    form->xImgFrmTop->OnDblClick(form->xImgFrmTop);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_FALSE(form->xImgMax->UsingPictureGroup2());
    EXPECT_EQ(form->BoundsRect(), start);
    Drag(*form, 200, 15, 7, 3);
    EXPECT_EQ(form->BoundsRect(), start.Offset(7, 3));
}

// By design the maximise button is hidden, so a title bar double-click leaves the state normal and
// the picture group unchanged.
TEST_F(BaseForm, DoubleClickWithTheMaximiseButtonHiddenDoesNothing) {
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    form->Show();
    form->xImgFrmTop->OnDblClick(form->xImgFrmTop);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_FALSE(form->xImgMax->UsingPictureGroup2());
}

TEST_F(BaseForm, SizeIsClampedToTheWorkArea) {
    SkinBesideProgram skin;
    Desktop().SetWorkArea({0, 0, 1024, 738});
    const auto form = CreateForm<TfrmBase>();
    // Width and height are clamped each on its own. 2000 by 2000 becomes 1024 by 738, and 300 by
    // 2000 keeps its width of 300 but is cut to a height of 738.
    form->SetBounds(0, 0, 2000, 2000);
    EXPECT_EQ(form->Width(), 1024);
    EXPECT_EQ(form->Height(), 738);
    form->SetBounds(0, 0, 300, 2000);
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Height(), 738);
    form->SetBounds(5, 5, 300, 200);
    EXPECT_EQ(form->BoundsRect(), Bounds(5, 5, 300, 200));
}

TEST_F(BaseForm, MinimiseAsksTheApplicationAndCloseEndsTheModalRunWithCancel) {
    SkinBesideProgram skin;
    const auto form = CreateForm<TfrmBase>();
    form->xImgMin->Show();
    form->Show();
    // Minimising is checked as one more request recorded by the desktop, not as a change of the
    // form's own state.
    const std::size_t before = Desktop().MinimizeRequests().size();
    form->xImgMin->OnClick(form->xImgMin);
    EXPECT_EQ(Desktop().MinimizeRequests().size(), before + 1);
    form->Hide();

    bool clicked = false;
    // Posts the click only on the first idle pass after ShowModal starts. Later passes return
    // false and post nothing more. The point (490, 14) lies inside the close button.
    Desktop().SetIdleHook([&] {
        if (clicked)
            return false;
        clicked = true;
        Post(Event::Type::MouseMove, 490, 14, *form);
        Post(Event::Type::MouseDown, 490, 14, *form);
        Post(Event::Type::MouseUp, 490, 14, *form);
        return true;
    });
    // The close button ends the modal run with mrCancel.
    EXPECT_EQ(form->ShowModal(), mrCancel);
}

}
