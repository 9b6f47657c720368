// The whole password change, as the host calls it, against a real PostgreSQL server through the
// PostgreSQL ODBC driver, on the headless desktop.
//
// The account table is created with unquoted names, as the host's scripts create it, so
// PostgreSQL stores them folded to lower case (s014, s014001 ...); the dialog's statements use
// the same names unquoted and are folded the same way, and the engine quotes only the names the
// driver reports, which are the folded ones.
#include "db/TConnection.h"
#include "db/TQuery.h"
#include "msgbox/ShownMessage.h"
#include "password/StoredPasswordDecoder.h"
#include "plugin/RunPasswordDialog.h"
#include "server/PostgresServer.h"
#include "support/RepaintWatch.h"
#include "support/TestDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace {

const char kAccounts[] = R"(
DROP TABLE IF EXISTS S014;
CREATE TABLE S014 (S014001 varchar(60), S014002 varchar(200), S014003 varchar(40),
                   S014008 varchar(100), S014009 varchar(100));
INSERT INTO S014 VALUES ('system', 'OLD-system', '系统管理员', 'old question', 'old answer');
INSERT INTO S014 VALUES ('lina', 'OLD-lina', '李娜', 'old question', 'old answer');
INSERT INTO S014 VALUES ('wang''s', 'OLD-wang-q', '王芳', NULL, NULL);
INSERT INTO S014 VALUES ('wang', 'OLD-wang', '王', NULL, NULL);
INSERT INTO S014 VALUES ('twin', 'OLD-first', '', NULL, NULL);
INSERT INTO S014 VALUES ('twin', 'OLD-second', '', NULL, NULL);
)";

class ServerDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<PostgresServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        s_server->Sql("ALTER DATABASE postgres RESET standard_conforming_strings");
        s_server->Sql(kAccounts);
    }

    // Types the password twice, picks `question` (0 for none) with `answer`, and presses OK.
    void Fill(const std::string& password, int question = 0, const std::string& answer = "") {
        m_driver.Type(password);
        m_driver.PressKey(VK_TAB);
        m_driver.Type(password);
        m_driver.PressKey(VK_TAB);
        if (!answer.empty())
            m_driver.Type(answer);
        m_driver.PressKey(VK_TAB);
        for (int i = 0; i < question; ++i)
            m_driver.PressKey(VK_DOWN);
        m_driver.Click("xImgOk");
    }

    void ExpectMessage(std::string& text) {
        m_driver.OnNextModal([&](TCustomForm& form) {
            text = ShownMessage(form);
            m_driver.Click("btnOK");
        });
    }

    // The rows of every user but `user`, one "code|password|question|answer" line a row, in a
    // fixed order.
    static std::string OtherRows(const std::string& user) {
        return s_server->Sql("SELECT S014001, S014002, coalesce(S014008, '~'), "
                             "coalesce(S014009, '~') FROM S014 WHERE S014001 <> '" + user +
                             "' ORDER BY S014001, S014002");
    }

    static std::string Stored(const std::string& column, const std::string& user) {
        return s_server->Sql("SELECT " + column + " FROM S014 WHERE S014001 = '" + user + "'");
    }

    static std::unique_ptr<PostgresServer> s_server;
    TestDriver m_driver;
};

std::unique_ptr<PostgresServer> ServerDialogTest::s_server;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the deadline tests let one change wait.
constexpr std::chrono::milliseconds kShortDeadline = 2000ms;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Waits until no client of the server is left but the asking one: an abandoned connection has
// been closed by the worker that finished last. False after `limit`.
bool ClientsGone(const PostgresServer& server, std::chrono::milliseconds limit) {
    const auto giveUp = Clock::now() + limit;
    const std::string others = "SELECT count(*) FROM pg_stat_activity WHERE backend_type = "
                               "'client backend' AND pid <> pg_backend_pid()";
    while (server.Sql(others) != "0") {
        if (Clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

const platform::HeadlessWindow& WindowOf(const TCustomForm& form) {
    return *static_cast<const platform::HeadlessWindow*>(form.NativeWindow());
}

// The server freezes after the dialog opened, with the connection open. OK gives up at the
// deadline with the failure message while the dialog keeps repainting; once the server goes on,
// the given-up change cannot commit and its connection is closed.
TEST_F(ServerDialogTest, AFrozenServerIsGivenUpAtTheDeadlineWhileTheDialogRepaints) {
    std::string message;
    double waited = 0;
    std::unique_ptr<RepaintWatch> watch;
    Clock::time_point pressed;
    m_driver.OnNextModal([&](TCustomForm& form) {
        s_server->Freeze();
        watch = std::make_unique<RepaintWatch>(m_driver.Platform(), WindowOf(form));
        pressed = Clock::now();
        Fill("abc");
    });
    m_driver.OnNextModal([&](TCustomForm& form) {
        waited = SecondsSince(pressed);
        message = ShownMessage(form);
        m_driver.Click("btnOK");
    });
    m_driver.Then([&](TCustomForm&) { m_driver.Click("xImgNo"); });
    RunPasswordDialog(0, s_server->ConnectionString(), "lina", "", kShortDeadline);
    watch->Join();
    s_server->Thaw();
    std::printf("the frozen change was given up after %.2f s\n", waited);

    EXPECT_EQ(message, "密码修改错误,请重试!");
    EXPECT_LT(waited, std::chrono::duration<double>(kShortDeadline + 2s).count());
    EXPECT_TRUE(watch->SawWait());
    EXPECT_TRUE(watch->Repainted()) << "an exposed dialog is drawn again during the wait";
    EXPECT_TRUE(ClientsGone(*s_server, 10s));
    EXPECT_EQ(Stored("S014002", "lina"), "OLD-lina");
}

// Frozen before the call: opening the database gives up at the deadline with the call failure.
TEST_F(ServerDialogTest, AServerFrozenDuringConnectIsGivenUpAtTheDeadline) {
    std::string message;
    ExpectMessage(message);
    s_server->Freeze();
    const auto started = Clock::now();
    RunPasswordDialog(0, s_server->ConnectionString(), "lina", "", kShortDeadline);
    const double waited = SecondsSince(started);
    s_server->Thaw();
    std::printf("opening a frozen server was given up after %.2f s\n", waited);
    EXPECT_EQ(message, "调用失败，错误信息：数据库在 2 秒内没有响应，无法连接");
    EXPECT_LT(waited, std::chrono::duration<double>(kShortDeadline + 2s).count());
    EXPECT_TRUE(ClientsGone(*s_server, 10s));
}

// The deadline falls while the commit is in flight (a deferred trigger makes it slow): the
// outcome is unknown and the message says so; the dialog stays open, and OK again writes the
// same password.
TEST_F(ServerDialogTest, ADeadlineDuringTheCommitLeavesTheOutcomeOpenAndOkAgainWrites) {
    s_server->Sql("CREATE FUNCTION slow_commit() RETURNS trigger AS $$ BEGIN "
                  "PERFORM pg_sleep(4); RETURN NULL; END $$ LANGUAGE plpgsql;"
                  "CREATE CONSTRAINT TRIGGER slow_commit AFTER UPDATE ON S014 DEFERRABLE "
                  "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION slow_commit();");
    std::string unknown, second;
    m_driver.OnNextModal([&](TCustomForm&) { Fill("abc"); });
    m_driver.OnNextModal([&](TCustomForm& form) {
        unknown = ShownMessage(form);
        m_driver.Click("btnOK");
    });
    m_driver.Then([&](TCustomForm&) {
        EXPECT_TRUE(ClientsGone(*s_server, 10s));
        s_server->Sql("DROP TRIGGER slow_commit ON S014; DROP FUNCTION slow_commit()");
        m_driver.Click("xImgOk");
    });
    ExpectMessage(second);
    RunPasswordDialog(0, s_server->ConnectionString(), "lina", "", kShortDeadline);
    EXPECT_EQ(unknown, "数据库没有及时响应，无法确定新密码是否已保存，请再按一次确定。");
    EXPECT_EQ(second, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "lina")), "abc");
}

// The connection broke while the dialog was open: its backend was ended, or the whole server
// restarted. OK opens the database again and the change goes through.
TEST_F(ServerDialogTest, OkReconnectsAfterTheBackendEndedOrTheServerRestarted) {
    const struct {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"backend terminated",
         [] {
             s_server->Sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                           "backend_type = 'client backend' AND pid <> pg_backend_pid()");
         }},
        {"server restarted",
         [] {
             s_server->Stop();
             s_server->Start();
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        std::string message;
        m_driver.OnNextModal([&](TCustomForm&) {
            c.breakIt();
            Fill("abc");
        });
        ExpectMessage(message);
        RunPasswordDialog(0, s_server->ConnectionString(), "lina", "");
        EXPECT_EQ(message, "密码修改成功!") << c.name;
        EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "lina")), "abc") << c.name;
    }
}

TEST_F(ServerDialogTest, ChangesThePasswordAndTheChineseHint) {
    std::string message;
    m_driver.OnNextModal([&](TCustomForm&) { Fill("Root#1", 4, "  上海浦东  "); });
    ExpectMessage(message);
    RunPasswordDialog(0, s_server->ConnectionString(), "system", "");

    EXPECT_EQ(message, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "system")), "Root#1");
    EXPECT_EQ(Stored("S014008", "system"), "出生地？");
    EXPECT_EQ(Stored("S014009", "system"), "上海浦东");
    EXPECT_EQ(Stored("convert_to(S014009, 'GBK')", "system"), "\\xc9cfbaa3c6d6b6ab");
    EXPECT_EQ(Stored("S014003", "system"), "系统管理员");
    EXPECT_EQ(OtherRows("system"),
              "lina|OLD-lina|old question|old answer\n"
              "twin|OLD-first|~|~\ntwin|OLD-second|~|~\n"
              "wang|OLD-wang|~|~\nwang's|OLD-wang-q|~|~");
}

TEST_F(ServerDialogTest, AQuoteInTheUserCodeSelectsExactlyThatRow) {
    std::string message;
    m_driver.OnNextModal([&](TCustomForm&) { Fill("q'uote"); });
    ExpectMessage(message);
    RunPasswordDialog(0, s_server->ConnectionString(), "wang's", "");
    EXPECT_EQ(message, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "wang''s")), "q'uote");
    EXPECT_EQ(Stored("S014002", "wang"), "OLD-wang");
}

// With standard_conforming_strings off, a backslash escapes a quote inside a literal, so doubling
// quotes would let this code end the literal and select every row; bound, it is only a code.
TEST_F(ServerDialogTest, ABackslashInTheUserCodeSelectsExactlyThatRow) {
    const std::string code = "\\' OR 1=1 --";
    s_server->Sql("ALTER DATABASE postgres SET standard_conforming_strings = off");
    s_server->Sql("INSERT INTO S014 VALUES (E'\\\\'' OR 1=1 --', 'OLD-odd', '', NULL, NULL)");
    // Named without the code, which psql's own sessions would read with the setting as well.
    const std::string othersSql = "SELECT S014001, S014002 FROM S014 WHERE position('OR 1=1' in "
                                  "S014001) = 0 ORDER BY S014001, S014002";
    const std::string others = s_server->Sql(othersSql);

    // The setting reaches the driver's sessions: spliced into the text with its quote doubled,
    // the code selects every row.
    TConnection connection;
    connection.Open(s_server->ConnectionString());
    TQuery spliced(connection);
    spliced.SetSQL("Select count(*) AS n from S014 where S014001='\\'' OR 1=1 --'");
    spliced.Open();
    EXPECT_EQ(spliced.FieldByName("n").AsString(), "7");

    std::string message;
    m_driver.OnNextModal([&](TCustomForm&) { Fill("abc"); });
    ExpectMessage(message);
    RunPasswordDialog(0, s_server->ConnectionString(), code, "");
    EXPECT_EQ(message, "密码修改成功!");
    EXPECT_EQ(s_server->Sql(othersSql), others);
    EXPECT_EQ(stored_password::DecodeAsciiPassword(s_server->Sql(
                  "SELECT S014002 FROM S014 WHERE position('OR 1=1' in S014001) > 0")),
              "abc");
}

TEST_F(ServerDialogTest, AnUnknownUserIsToldAndNothingIsWritten) {
    std::string before = OtherRows("");
    std::string message;
    m_driver.OnNextModal([&](TCustomForm&) { Fill("abc"); });
    ExpectMessage(message);
    RunPasswordDialog(0, s_server->ConnectionString(), "nobody", "");
    EXPECT_FALSE(m_driver.StepsLeft());
    EXPECT_EQ(message, "没有找到当前用户的账户，密码没有修改！");
    EXPECT_EQ(OtherRows(""), before);
}

TEST_F(ServerDialogTest, OfTwoRowsWithTheSameCodeOnlyTheFirstChanges) {
    std::string message;
    m_driver.OnNextModal([&](TCustomForm&) { Fill("abc"); });
    ExpectMessage(message);
    RunPasswordDialog(0, s_server->ConnectionString(), "twin", "");
    EXPECT_EQ(message, "密码修改成功!");
    std::string rows = Stored("S014002", "twin");
    EXPECT_NE(rows.find("OLD-second"), std::string::npos) << rows;
    EXPECT_EQ(rows.find("OLD-first"), std::string::npos) << rows;
}

// The first OK fails for the missing column and writes nothing; once another program has added
// the column, the next OK of the same dialog sees it.
TEST_F(ServerDialogTest, AMissingHintColumnFailsUntilItIsAdded) {
    s_server->Sql("ALTER TABLE S014 DROP COLUMN S014008");
    std::string first, second;
    m_driver.OnNextModal([&](TCustomForm&) { Fill("abc", 1, "1234"); });
    m_driver.OnNextModal([&](TCustomForm& form) {
        first = ShownMessage(form);
        EXPECT_EQ(Stored("S014002", "lina"), "OLD-lina");
        s_server->Sql("ALTER TABLE S014 ADD COLUMN S014008 varchar(100)");
        m_driver.Click("btnOK");
    });
    m_driver.Then([&](TCustomForm&) { m_driver.Click("xImgOk"); });
    ExpectMessage(second);
    RunPasswordDialog(0, s_server->ConnectionString(), "lina", "");
    EXPECT_EQ(first, "密码修改错误,请重试!");
    EXPECT_EQ(second, "密码修改成功!");
    EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "lina")), "abc");
    EXPECT_EQ(Stored("S014008", "lina"), "身份证号码的最后4位？");
}

// The server goes away while the dialog is open: OK reports the failure at once and nothing
// is written.
TEST_F(ServerDialogTest, TheServerStoppedWhileTheDialogIsOpen) {
    std::string message;
    m_driver.OnNextModal([&](TCustomForm&) {
        s_server->Stop();
        Fill("abc");
    });
    ExpectMessage(message);
    m_driver.Then([&](TCustomForm&) { m_driver.Click("xImgNo"); });
    RunPasswordDialog(0, s_server->ConnectionString(), "lina", "");
    s_server->Start();
    EXPECT_EQ(message, "密码修改错误,请重试!");
    EXPECT_EQ(Stored("S014002", "lina"), "OLD-lina");
}

// Passwords that ODBC's syntax would read otherwise log in: each reaches the driver whole.
TEST_F(ServerDialogTest, RolesWhosePasswordsHoldBracesOrSemicolonsLogIn) {
    const struct {
        const char* role;
        const char* password;
    } roles[] = {{"braced", "{pw}"}, {"semicolon", "a;b}c"}};
    for (const auto& r : roles) {
        SetUp();
        const std::string role = r.role;
        s_server->Sql("DROP ROLE IF EXISTS " + role + "; CREATE ROLE " + role +
                      " LOGIN PASSWORD '" + r.password + "'; GRANT SELECT, UPDATE ON S014 TO " + role);
        const std::string connectionString =
            "Provider=MSDASQL;Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=" +
            std::to_string(s_server->Port()) + ";Database=postgres;User ID=" + role +
            ";Password=\"" + r.password + "\"";
        std::string message;
        m_driver.OnNextModal([&](TCustomForm&) { Fill("abc"); });
        ExpectMessage(message);
        RunPasswordDialog(0, connectionString, "wang", "");
        EXPECT_EQ(message, "密码修改成功!") << r.password;
        EXPECT_EQ(stored_password::DecodeAsciiPassword(Stored("S014002", "wang")), "abc");
        s_server->Sql("DROP TABLE S014; DROP ROLE " + role);
    }
}

TEST_F(ServerDialogTest, AWrongPasswordIsReportedWithoutThePassword) {
    const std::string wrong = "Wrong-Pw-93741";
    std::string message;
    ExpectMessage(message);
    RunPasswordDialog(0, s_server->ConnectionString(wrong), "lina", "");
    EXPECT_EQ(message.rfind("调用失败，错误信息：", 0), 0u) << message;
    EXPECT_NE(message.find("password authentication failed"), std::string::npos) << message;
    EXPECT_EQ(message.find(wrong), std::string::npos) << message;
    EXPECT_EQ(message.find(PostgresServer::Password), std::string::npos) << message;
}

}  // namespace
