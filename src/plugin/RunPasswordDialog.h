#pragma once
#include "password/DatabaseWait.h"
#include "platform/Platform.h"
#include "text/AnsiString.h"

// One password change for the host: adopts the host's window, opens the database, shows the
// password dialog modally and frees everything again. Every failure is reported to the user as
// "调用失败，错误信息：" and its text (see FailureDetail); nothing is thrown. A NUL in
// `userCode` ends the code. Opening the database, and each change, may take up to `deadline`;
// the host's thread never waits on the database meanwhile.
void RunPasswordDialog(platform::NativeHandle appHandle, const AnsiString& connectionString,
                       const AnsiString& userCode, const AnsiString& secondCode,
                       std::chrono::milliseconds deadline = kDatabaseDeadline) noexcept;
