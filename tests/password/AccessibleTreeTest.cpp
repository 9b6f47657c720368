// The three forms of the plug-in as assistive technologies see them on the headless desktop: the
// tree, what is announced, and the default actions, against a real SQLite file.
#include "controls/TErrorBox.h"
#include "db/TConnection.h"
#include "db/TestDatabase.h"
#include "msgbox/ShowMsg.h"
#include "password/StoredPasswordDecoder.h"
#include "password/TfrmEditPassord.h"
#include "support/AccessibleTreeText.h"
#include "support/TestDriver.h"
#include "toolkit/TApplication.h"
#include "toolkit/TControlAccessible.h"
#include "toolkit/design/CreateForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The one account row used by every test here; S014001 is the user code, S014002 the encoded
// password, and S014009 the hint answer.
const char kAccounts[] = R"(
CREATE TABLE S014 (S014001 TEXT, S014002 TEXT, S014003 TEXT, S014008 TEXT, S014009 TEXT);
INSERT INTO S014 VALUES ('lina', 'OLD-lina', '李娜', 'old question', 'old answer');
)";

// Typed into both password fields; no logged announcement or tree dump may contain it.
const char kPassword[] = "Pw-7391x";

// Records what a bridge would announce, and counts the objects it is told are destroyed.
class RecordingBridge : public platform::AccessibilityBridge {
public:
    RecordingBridge(std::vector<std::string>& log, int& destroyed) : m_log(log), m_destroyed(destroyed) {}
    void FocusChanged(platform::Accessible& object) override { Record("focus", object); }
    void NameChanged(platform::Accessible& object) override { Record("name", object); }
    void ValueChanged(platform::Accessible& object) override {
        // Value changes log the value and the character count, so a password field shows up as an
        // empty value with its length, as in "/8".
        Record("value", object, object.Value() + "/" + std::to_string(object.CharacterCount()));
    }
    void WindowShown(platform::Accessible& form) override { Record("shown", form); }
    void WindowHidden(platform::Accessible& form) override { Record("hidden", form); }
    // Destroyed objects are only counted; TheErrorBoxIsAnAlertWhoseButtonAndCloseBoxAct compares
    // the count with the objects seen while the box was open.
    void Destroyed(platform::Accessible&) override { ++m_destroyed; }

private:
    // Each entry is the event, the role text and the name joined by spaces, plus the detail when
    // given; Logged matches whole entries only.
    void Record(const char* what, platform::Accessible& object, const std::string& detail = "") {
        m_log.push_back(std::string(what) + " " + RoleText(object.Role()) + " " + object.Name() +
                        (detail.empty() ? "" : " " + detail));
    }
    std::vector<std::string>& m_log;
    int& m_destroyed;
};

// The first object under `object`, depth first, with that role and name.
platform::Accessible* FindObject(platform::Accessible& object, platform::AccessibleRole role, const std::string& name) {
    // Pre-order search: the object is tested before its children, so the first match in tree order
    // wins; nullptr when nothing matches.
    if (object.Role() == role && object.Name() == name)
        return &object;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (platform::Accessible* found = FindObject(*object.Child(i), role, name))
            return found;
    return nullptr;
}

int CountObjects(const platform::Accessible& object) {
    // Counts the object itself and every descendant.
    int count = 1;
    for (int i = 0; i < object.ChildCount(); ++i)
        count += CountObjects(*object.Child(i));
    return count;
}

std::string RootTree() { return AccessibleTreeText(*platform::AccessibleRoot()); }

class AccessibleTree : public ::testing::Test {
protected:
    AccessibleTree() {
        // The bridge is installed in the constructor, before any test shows a form, so the shown
        // and focus events of every dialog reach the log.
        m_driver.Platform().SetAccessibility(std::make_unique<RecordingBridge>(m_log, m_destroyed));
        m_connection.Open(m_database.ConnectionString());
    }

    bool Logged(const std::string& line) const {
        return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
    }

    std::string Stored(const std::string& column) {
        // "(null)" stands for a query that yields no value.
        return m_database.Scalar("SELECT " + column + " FROM S014 WHERE S014001 = 'lina'").value_or("(null)");
    }

    TestDriver m_driver;
    TestDatabase m_database{kAccounts};
    TConnection m_connection;
    std::vector<std::string> m_log;
    int m_destroyed = 0;
};

// The expected tree after filling: each edit is named after the static text before it, and the
// password fields report a character count but no value.
const char kFilledDialog[] = R"tree(application "test_password_accessible"
  dialog "密码修改" [modal active]
    static text "密码修改"
    push button "关闭" action=press
    static text "操作提示:"
    static text "请编辑登录用户的密码信息"
    static text "输入新密码："
    password text "输入新密码：" [focusable protected editable] chars=8
    static text "确认新密码："
    password text "确认新密码：" [focusable protected editable] chars=8
    static text "密码提示问题："
    combo box "密码提示问题：" [focusable focused] value="您的第一所学校的名称？" chars=11
      list item "--选择一个问题--" [selectable]
      list item "身份证号码的最后4位？" [selectable]
      list item "您的第一所学校的名称？" [selectable selected]
      list item "您最喜欢读的书？" [selectable]
      list item "出生地？" [selectable]
    static text "密码提示答案："
    text "密码提示答案：" [focusable editable] value="小学" chars=2
    push button "确定" action=press
    push button "取消" action=press
)tree";

TEST_F(AccessibleTree, TheFilledPasswordDialogNamesEveryFieldByItsLabelAndHidesThePasswords) {
    std::string tree;
    // Types both passwords and the answer, then moves to the question list and presses Down twice,
    // to its third entry.
    m_driver.OnNextModal([&](TCustomForm&) {
        m_driver.Type(kPassword);
        m_driver.PressKey(VK_TAB);
        m_driver.Type(kPassword);
        m_driver.PressKey(VK_TAB);
        m_driver.Type("小学");
        m_driver.PressKey(VK_TAB);
        m_driver.PressKey(VK_DOWN);
        m_driver.PressKey(VK_DOWN);
    });
    // The tree is taken while the dialog is still open, and OK is pressed through its accessible
    // default action rather than a click.
    m_driver.Then([&](TCustomForm&) {
        tree = RootTree();
        platform::Accessible* ok = FindObject(*platform::AccessibleRoot(), platform::AccessibleRole::PushButton, "确定");
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->DoDefaultAction());
    });
    // The success message that follows is dumped into the log as a tree, so the check over log
    // lines covers it too.
    m_driver.OnNextModal([&](TCustomForm&) {
        m_log.push_back("tree\n" + RootTree());
        m_driver.Click("btnOK");
    });
    const auto dialog = CreateForm<TfrmEditPassord>();
    dialog->SetConnection(&m_connection);
    dialog->SetUserCode("lina");
    dialog->ShowModal();

    EXPECT_EQ(tree, kFilledDialog);
    // The password is stored encoded, so it is compared after decoding.
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002")), kPassword);
    EXPECT_EQ(Stored("S014009"), "小学");
    for (const std::string& line : m_log)
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    EXPECT_TRUE(Logged("shown dialog 密码修改"));
    EXPECT_TRUE(Logged("focus password text 输入新密码："));
    EXPECT_TRUE(Logged("value password text 输入新密码： /8"));
    EXPECT_TRUE(Logged("focus password text 确认新密码："));
    EXPECT_TRUE(Logged("value text 密码提示答案： 小学/2"));
    EXPECT_TRUE(Logged("focus combo box 密码提示问题："));
    EXPECT_TRUE(Logged("shown alert 信息提示"));
}

TEST_F(AccessibleTree, TheMessageBoxIsAnAlertThatReadsItsMessage) {
    std::string tree;
    m_driver.OnNextModal([&](TCustomForm&) {
        tree = RootTree();
        m_driver.Click("btnOK");
    });
    // Code 1 preselects No, but the click on OK still ends the message; the test only needs the
    // tree taken while it was open.
    ShowMsg(2, GBK("确实要放弃修改吗？"), 1);
    EXPECT_EQ(tree, R"tree(application "test_password_accessible"
  alert "询问提示" (确实要放弃修改吗？) [focused modal active]
    push button "关闭" action=press
    static text "确实要放弃修改吗？"
    push button "是(Y)" action=press
    push button "否(N)" action=press
)tree");
    EXPECT_TRUE(Logged("shown alert 询问提示"));
    EXPECT_TRUE(Logged("hidden alert 询问提示"));
}

TEST_F(AccessibleTree, TheErrorBoxIsAnAlertWhoseButtonAndCloseBoxAct) {
    // Runs once with the box's OK button and once with its close button, each pressed through its
    // accessible default action.
    for (const char* button : {"OK", "关闭"}) {
        std::string tree;
        int objects = 0;
        const int destroyedBefore = m_destroyed;
        m_driver.OnNextModal([&](TCustomForm&) {
            tree = RootTree();
            // Child(0) is the error box, the only window under the application root while it is
            // open, as the expected tree shows.
            objects = CountObjects(*platform::AccessibleRoot()->Child(0));
            platform::Accessible* target = FindObject(*platform::AccessibleRoot(), platform::AccessibleRole::PushButton, button);
            ASSERT_NE(target, nullptr) << button;
            EXPECT_TRUE(target->DoDefaultAction());
        });
        ShowErrorBox(GBK("连接数据库失败"));
        EXPECT_FALSE(m_driver.StepsLeft()) << button;
        // Every object of the closed box is gone, and the bridge was told of each.
        EXPECT_EQ(platform::AccessibleRoot()->ChildCount(), 0) << button;
        // Every object counted while open must have been reported as destroyed; more reports are
        // allowed.
        EXPECT_GE(m_destroyed - destroyedBefore, objects) << button;
        EXPECT_EQ(tree, R"tree(application "test_password_accessible"
  alert "test_password_accessible" (连接数据库失败) [modal active]
    push button "关闭" action=press
    static text "连接数据库失败"
    push button "OK" [focusable focused default] action=press
)tree") << button;
    }
    EXPECT_TRUE(Logged("shown alert test_password_accessible"));
    EXPECT_TRUE(Logged("focus push button OK"));
}

}
