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

TEST_F(RealWindow, FormTakesTypedTextAPickAndAClickThenClosesWithItsResult) {
    TestForm form;
    const TRect frame = form.FrameSize();
    const TPoint comboCenter{frame.Left + 80 + 80, frame.Top + 46 + 10};
    const TPoint secondItem{frame.Left + 80 + 40, frame.Top + 46 + 20 + 1 + 12 + 6};
    const TPoint okCenter{frame.Left + 165 + 37, frame.Top + 92 + 12};
    const std::string shot = std::string(PE_BINARY_DIR) + "/toolkit_real_window.png";
    const std::string droppedShot = std::string(PE_BINARY_DIR) + "/toolkit_real_window_dropped.png";
    bool found = false, dropped = false, closedUp = false;
    std::thread user([&] {
        const auto window = desktop::WaitForWindow("Toolkit e2e form");
        found = window.has_value();
        if (!window)
            return;
        desktop::Run("xdotool windowactivate --sync " + *window + " 2>/dev/null");
        desktop::Type("hello");
        // The drop-down list is a second window of ours while it is open.
        const auto openWindows = [] { return desktop::CountWindowsOfClass("passwordedit"); };
        desktop::ClickAt(*window, comboCenter.X, comboCenter.Y);
        dropped = desktop::WaitUntil([&] { return openWindows() == 2; });
        desktop::Screenshot(droppedShot);
        desktop::ClickAt(*window, secondItem.X, secondItem.Y);
        closedUp = desktop::WaitUntil([&] { return openWindows() == 1; });
        desktop::Screenshot(shot);
        desktop::ClickAt(*window, okCenter.X, okCenter.Y);
    });
    const TModalResult result = form.ShowModal();
    user.join();
    ASSERT_TRUE(found);
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(closedUp);
    EXPECT_EQ(result, mrOk);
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

}
