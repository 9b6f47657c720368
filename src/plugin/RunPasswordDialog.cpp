#include "plugin/RunPasswordDialog.h"

#include "db/TConnection.h"
#include "msgbox/ShowMsg.h"
#include "password/TfrmEditPassord.h"
#include "plugin/FailureDetail.h"
#include "plugin/NativePlatformScope.h"
#include "plugin/PinLibrary.h"
#include "toolkit/TApplication.h"
#include "toolkit/design/CreateForm.h"

#include <cstdio>

namespace {

void ReportFailure(const AnsiString& failure) noexcept {
    const AnsiString text = FailureDetail(failure);
    try {
        ShowMsg(0, GBK("调用失败，错误信息：") + text, 0);
    } catch (...) {
        // The message box itself could not be shown (no display, say): the host's stderr is
        // the last place left to tell.
        std::fprintf(stderr, "passwordedit: %s\n", GbkToUtf8(text).c_str());
    }
}

// Opens the database on a worker, so that a server that does not answer cannot hold the host.
void OpenDatabase(TConnection& connection, const AnsiString& connectionString,
                  std::chrono::milliseconds deadline) {
    connection.SetConnectionString(connectionString);
    if (RunDatabaseWork(connection, nullptr, deadline) != TWaitOutcome::Done)
        throw Exception(GBK("数据库在 ") + std::to_string(std::chrono::ceil<std::chrono::seconds>(deadline).count()) +
                        GBK(" 秒内没有响应，无法连接"));
}

void ShowDialog(TConnection& connection, const AnsiString& userCode, const AnsiString& secondCode,
                std::chrono::milliseconds deadline) {
    const auto dialog = CreateForm<TfrmEditPassord>();
    dialog->SetConnection(&connection);
    dialog->SetDeadline(deadline);
    dialog->SetUserCode(userCode);
    dialog->SetSecondCode(secondCode);
    dialog->ShowModal();
}

}

void RunPasswordDialog(platform::NativeHandle appHandle, const AnsiString& connectionString,
                       const AnsiString& userCode, const AnsiString& secondCode,
                       std::chrono::milliseconds deadline) noexcept {
    AnsiString failure;
    SetWorkGivenUpHook(&PinLibrary);
    // Outlives the failure message, which needs the display too.
    NativePlatformScope desktop;
    try {
        desktop.Open();
        Application->SetHandle(appHandle);
        // Freed after the dialog on every path, so the failure message comes after both.
        TConnection connection;
        OpenDatabase(connection, connectionString, deadline);
        // The host's record can hold a NUL, but no code in the account table can: the code ends
        // there, as it does for the host's own C strings.
        ShowDialog(connection, userCode.substr(0, userCode.find('\0')), secondCode, deadline);
        return;
    } catch (const Exception& e) {
        failure = e.Message();
    } catch (const std::exception& e) {
        failure = Utf8ToGbk(e.what());
    } catch (...) {
        failure = GBK("未知错误");
    }
    ReportFailure(failure);
}
