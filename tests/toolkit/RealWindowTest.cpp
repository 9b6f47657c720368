// A small form in a real window on the test's X server, driven by xdotool from a second thread
// while the main thread runs the modal loop.
#include "controls/TButton.h"
#include "controls/TComboBox.h"
#include "controls/TEdit.h"
#include "controls/TLabel.h"
#include "e2e/DesktopSession.h"
#include "platform/NativePlatform.h"
#include "toolkit/TCustomForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

struct TestForm : TForm {
    TLabel* label;
    TEdit* edit;
    TComboBox* combo;
    TButton* ok;
    TestForm() : TForm(nullptr) {
        SetBorderStyle(bsToolWindow);
        SetCaption("Toolkit e2e form");
        SetPosition(poScreenCenter);
        SetClientWidth(260);
        SetClientHeight(130);
        label = new TLabel(this);
        label->SetParent(this);
        label->SetBounds(12, 16, 0, 0);
        label->SetCaption(GBK("姓名(&N):"));
        edit = new TEdit(this);
        edit->SetParent(this);
        edit->SetBounds(80, 12, 160, 22);
        combo = new TComboBox(this);
        combo->SetParent(this);
        combo->SetItemHeight(12);
        combo->SetBounds(80, 46, 160, 20);
        for (const char* item : {"--选择一个问题--", "出生地？", "您最喜欢读的书？"})
            combo->Items().Add(Utf8ToGbk(item));
        combo->SetItemIndex(0);
        ok = new TButton(this);
        ok->SetParent(this);
        ok->SetCaption(GBK("确定"));
        ok->SetBounds(165, 92, 75, 25);
        ok->SetModalResult(mrOk);
    }
};

class RealWindow : public testing::Test {
protected:
    void SetUp() override { platform::Install(platform::NewNativePlatform()); }
    void TearDown() override { platform::Install(nullptr); }
};

// What a user saw and did on the test form's window: the window's size in pixels, whether the
// drop-down list opened and closed again, and the form's result.
struct TUserRun {
    bool Found = false;
    bool Dropped = false;
    bool ClosedUp = false;
    desktop::Geometry Window;
    TModalResult Result = mrNone;
};

// Shows the form modally while a user types "hello", picks the second item of the drop-down list
// and clicks OK, pointing at the middle of the units' pixels at `scale`; screenshots of the open
// list and of the form before OK go to <binary dir>/<shots>_dropped.png and <shots>.png.
TUserRun RunAsUser(TestForm& form, int scale, const std::string& shots) {
    const TRect frame = form.FrameSize();
    auto pixel = [scale](int x, int y) { return TPoint{x * scale + scale / 2, y * scale + scale / 2}; };
    const TPoint comboCenter = pixel(frame.Left + 80 + 80, frame.Top + 46 + 10);
    const TPoint secondItem = pixel(frame.Left + 80 + 40, frame.Top + 46 + 20 + 1 + 12 + 6);
    const TPoint okCenter = pixel(frame.Left + 165 + 37, frame.Top + 92 + 12);
    const std::string shot = std::string(PE_BINARY_DIR) + "/" + shots;
    TUserRun run;
    std::thread user([&] {
        const auto window = desktop::WaitForWindow("Toolkit e2e form");
        run.Found = window.has_value();
        if (!window)
            return;
        run.Window = desktop::WindowGeometry(*window);
        desktop::Run("xdotool windowactivate --sync " + *window + " 2>/dev/null");
        desktop::Type("hello");
        // The drop-down list is a second window of ours while it is open.
        const auto openWindows = [] { return desktop::CountWindowsOfClass("passwordedit"); };
        desktop::ClickAt(*window, comboCenter.X, comboCenter.Y);
        run.Dropped = desktop::WaitUntil([&] { return openWindows() == 2; });
        desktop::Screenshot(shot + "_dropped.png");
        desktop::ClickAt(*window, secondItem.X, secondItem.Y);
        run.ClosedUp = desktop::WaitUntil([&] { return openWindows() == 1; });
        desktop::Screenshot(shot + ".png");
        desktop::ClickAt(*window, okCenter.X, okCenter.Y);
    });
    run.Result = form.ShowModal();
    user.join();
    return run;
}

TEST_F(RealWindow, FormTakesTypedTextAPickAndAClickThenClosesWithItsResult) {
    TestForm form;
    const TUserRun run = RunAsUser(form, 1, "toolkit_real_window");
    ASSERT_TRUE(run.Found);
    EXPECT_TRUE(run.Dropped);
    EXPECT_TRUE(run.ClosedUp);
    EXPECT_EQ(run.Result, mrOk);
    EXPECT_EQ(form.edit->Text(), "hello");
    EXPECT_EQ(form.combo->ItemIndex(), 1);
}

// A message box over a dialog, as the password dialog opens its messages.
struct MessageForm : TForm {
    TButton* ok;
    MessageForm() : TForm(nullptr) {
        SetBorderStyle(bsToolWindow);
        SetCaption("Message e2e");
        SetPosition(poScreenCenter);
        SetClientWidth(200);
        SetClientHeight(60);
        ok = new TButton(this);
        ok->SetParent(this);
        ok->SetCaption("OK");
        ok->SetBounds(62, 18, 75, 25);
        ok->SetModalResult(mrOk);
    }
};

TEST_F(RealWindow, AClickOnTheDialogUnderAMessageLeavesTheMessageOnTopWithTheKeysThenTheFocusGoesBack) {
    TestForm dialog;
    MessageForm message;
    TModalResult messageResult = mrNone;
    // Enter in the field opens the message the first time and ends the dialog the second.
    dialog.edit->OnKeyDown = [&](TComponent*, WORD& key, TShiftState) {
        if (key != VK_RETURN)
            return;
        key = 0;
        if (messageResult == mrNone)
            messageResult = message.ShowModal();
        else
            dialog.SetModalResult(mrOk);
    };
    const TRect frame = dialog.FrameSize();
    const TPoint editPoint{frame.Left + 80 + 20, frame.Top + 12 + 11};
    std::string messageId, activeAfterClick;
    bool messageClosed = false;
    std::thread user([&] {
        const auto window = desktop::WaitForWindow("Toolkit e2e form");
        if (!window)
            return;
        desktop::Keys("Return");
        const auto shown = desktop::WaitForWindow("Message e2e");
        if (!shown)
            return;
        messageId = *shown;
        // The user clicks the dialog under the message, then presses Enter.
        desktop::ClickAt(*window, editPoint.X, editPoint.Y);
        desktop::WaitUntil([&] {
            activeAfterClick = desktop::Run("xdotool getactivewindow");
            return activeAfterClick == messageId + "\n";
        });
        desktop::Screenshot(std::string(PE_BINARY_DIR) + "/toolkit_real_window_message.png");
        desktop::Keys("Return");
        messageClosed = desktop::WaitUntil([] { return !desktop::WindowExists("Message e2e"); });
        // Nobody clicks: the focus came back to the dialog's field by itself.
        desktop::Type("back");
        desktop::Keys("Return");
    });
    const TModalResult result = dialog.ShowModal();
    user.join();
    ASSERT_FALSE(messageId.empty());
    EXPECT_EQ(activeAfterClick, messageId + "\n");
    EXPECT_EQ(messageResult, mrOk);
    EXPECT_TRUE(messageClosed);
    EXPECT_EQ(dialog.edit->Text(), "back");
    EXPECT_EQ(result, mrOk);
}

// An X server whose resources say Xft.dpi: 192, as a desktop's settings publish it for a screen
// of twice the usual density.
class RealWindowAt192Dpi : public testing::Test {
protected:
    void SetUp() override {
        desktop::Run("printf 'Xft.dpi: 192\\n' | xrdb -nocpp -merge");
        platform::Install(platform::NewNativePlatform());
    }
    void TearDown() override {
        platform::Install(nullptr);
        desktop::Run("xrdb -remove");
    }
};

// The window is twice the form's size in pixels, and the pointer's pixels reach the controls and
// the drop-down list they are drawn under.
TEST_F(RealWindowAt192Dpi, TheFormIsTwiceItsSizeAndClicksHitWhatTheyAreOn) {
    ASSERT_EQ(platform::Current().Scale(), 2.0);
    TestForm form;
    const TUserRun run = RunAsUser(form, 2, "toolkit_real_window_2x");
    ASSERT_TRUE(run.Found);
    EXPECT_EQ(run.Window.width, 2 * form.Width());
    EXPECT_EQ(run.Window.height, 2 * form.Height());
    EXPECT_EQ(run.Result, mrOk);
    EXPECT_EQ(form.edit->Text(), "hello");
    EXPECT_EQ(form.combo->ItemIndex(), 1);
}

}
