// Chinese typed through a real input method: fcitx with its pinyin engine, spoken to over XIM as
// on a Chinese desktop, on the test's X server, driven by xdotool from a second thread.
#include "controls/TButton.h"
#include "controls/TEdit.h"
#include "e2e/DesktopSession.h"
#include "platform/NativePlatform.h"
#include "toolkit/TCustomForm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// A centered tool window with a 260x110 client area holding a plain edit, an edit that masks with
// '*', and an OK button whose modal result closes the form with mrOk.
struct AnswerForm : TForm {
    TEdit* answer;
    TEdit* secret;
    TButton* ok;
    AnswerForm() : TForm(nullptr) {
        SetBorderStyle(bsToolWindow);
        SetCaption("Input method e2e form");
        SetPosition(poScreenCenter);
        SetClientWidth(260);
        SetClientHeight(110);
        answer = new TEdit(this);
        answer->SetParent(this);
        answer->SetBounds(20, 12, 200, 22);
        secret = new TEdit(this);
        secret->SetParent(this);
        secret->SetBounds(20, 42, 200, 22);
        secret->SetPasswordChar('*');
        ok = new TButton(this);
        ok->SetParent(this);
        ok->SetCaption("OK");
        ok->SetBounds(165, 76, 75, 25);
        ok->SetModalResult(mrOk);
    }
};

// fcitx in a home of its own whose profile turns pinyin on; stopped with the object.
class Fcitx {
public:
    // Writes a profile that enables the US keyboard and pinyin, starts fcitx with HOME set to its
    // own directory, then polls Ready up to 100 times at 100 ms, about 10 seconds; a timeout is
    // not an error here, the test asserts Ready afterwards.
    Fcitx() : m_home(std::string(PE_BINARY_DIR) + "/fcitx-home") {
        std::filesystem::create_directories(m_home + "/.config/fcitx");
        std::ofstream(m_home + "/.config/fcitx/profile")
            << "[Profile]\nIMName=pinyin\nEnabledIMList=fcitx-keyboard-us:True,pinyin:True\n";
        m_process.emplace(std::vector<std::string>{"/usr/bin/env", "HOME=" + m_home, "fcitx", "-D"});
        for (int i = 0; i < 100 && !Ready(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // True once the root window's XIM_SERVERS property lists fcitx's server.
    static bool Ready() {
        return desktop::Run("xprop -root XIM_SERVERS 2>/dev/null").find("@server=fcitx") != std::string::npos;
    }

private:
    std::string m_home;
    std::optional<desktop::Process> m_process;
};

TEST(RealWindowInputMethod, ChineseIsComposedIntoAPlainEditAndPasswordsAreTypedKeyByKey) {
    // XMODIFIERS is set and fcitx registered before the native platform is installed, so the
    // platform's X input method connection can find fcitx.
    setenv("XMODIFIERS", "@im=fcitx", 1);
    Fcitx fcitx;
    ASSERT_TRUE(Fcitx::Ready()) << "fcitx did not register its XIM server";
    platform::Install(platform::NewNativePlatform());
    {
        AnswerForm form;
        const TRect frame = form.FrameSize();
        // Frame offsets plus the button's left 165 and half its width 37, its top 76 and half its
        // height 12.
        const TPoint okCenter{frame.Left + 165 + 37, frame.Top + 76 + 12};
        const std::string shot = std::string(PE_BINARY_DIR) + "/toolkit_real_window_input_method.png";
        bool found = false;
        // Switches the input method on with ctrl+space, types pinyin, waits for the candidates,
        // captures them, commits with space, tabs to the password edit, types plain letters and
        // clicks OK.
        std::thread user([&] {
            const auto window = desktop::WaitForWindow("Input method e2e form");
            // Written on the user thread and read only after join.
            found = window.has_value();
            if (!window)
                return;
            desktop::Keys("ctrl+space");
            desktop::Type("zhongwen");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            desktop::Screenshot(shot);
            desktop::Keys("space Tab");
            desktop::Type("abc");
            desktop::ClickAt(*window, okCenter.X, okCenter.Y);
        });
        // The modal loop runs on the main thread until the OK click ends it; the user thread is
        // joined after it returns.
        const TModalResult result = form.ShowModal();
        user.join();
        ASSERT_TRUE(found);
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(form.answer->Text(), GBK("中文"));
        // The password edit receives the letters exactly as typed, with nothing composed.
        EXPECT_EQ(form.secret->Text(), "abc");
    }
    // Uninstalls the platform and clears XMODIFIERS.
    platform::Install(nullptr);
    unsetenv("XMODIFIERS");
}

}
