/*
 * The host's two entry points: GetPlugFlagNews writes the identity texts into the host's record,
 * and Execute turns the host's record into strings and runs the password dialog. Each runs under a
 * FloatingPointGuard, which gives the host back its floating-point state when the function
 * returns.
 */
#include "plugin/FloatingPointGuard.h"
#include "plugin/HostRecords.h"
#include "plugin/RunPasswordDialog.h"

// Windows exports through passwordedit.def, by name and ordinal; elsewhere by visibility.
#if defined(_WIN32)
#define PE_EXPORT
#else
#define PE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

PE_EXPORT void PASSWORDEDIT_CALL GetPlugFlagNews(TPlugFlagNews* news) {
    const FloatingPointGuard floatingPoint;
    if (!news)
        return;
    WriteLengthPrefixed(news->PlugFlag, "GZ0027");
    WriteLengthPrefixed(news->PlugVersion, "1.01");
}

PE_EXPORT void PASSWORDEDIT_CALL Execute(TPlugExecuteParams params) {
    const FloatingPointGuard floatingPoint;
    // A null ConnStr becomes an empty string.
    RunPasswordDialog(params.AppHandle, params.ConnStr ? AnsiString(params.ConnStr) : AnsiString(),
                      ReadLengthPrefixed(params.UserCode), ReadLengthPrefixed(params.SecondCode));
}

}
