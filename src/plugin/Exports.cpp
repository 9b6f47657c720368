#include "plugin/HostRecords.h"
#include "plugin/RunPasswordDialog.h"

extern "C" {

__attribute__((visibility("default"))) void PASSWORDEDIT_CALL GetPlugFlagNews(TPlugFlagNews* news) {
    if (!news)
        return;
    WriteLengthPrefixed(news->PlugFlag, "GZ0027");
    WriteLengthPrefixed(news->PlugVersion, "1.01");
}

__attribute__((visibility("default"))) void PASSWORDEDIT_CALL Execute(TPlugExecuteParams params) {
    RunPasswordDialog(params.AppHandle, params.ConnStr ? AnsiString(params.ConnStr) : AnsiString(),
                      ReadLengthPrefixed(params.UserCode), ReadLengthPrefixed(params.SecondCode));
}

}
