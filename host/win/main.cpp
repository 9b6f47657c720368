// passwordedit-host.exe: a stand-in for the classic 32-bit host that loads the plug-in DLL.
//   passwordedit-host --identity   prints the identity and whether the ordinals match the names
//   passwordedit-host (--db FILE | --connection STRING) [--user CODE] [--second CODE] [--once]
//                     [--x87 HEX] [--mxcsr HEX]
#include "AccountRow.h"
#include "HostFrame.h"
#include "HostFloatingPoint.h"
#include "HostOptions.h"
#include "PluginDll.h"
#include "StatusLines.h"
#include "plugin/HostRecords.h"
#include "text/AnsiString.h"
#include "text/win32/WideText.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

std::string Describe(const std::optional<AccountRow>& row) {
    if (!row)
        return "(no row)";
    return "S014002=" + row->password + "  S014008=" + row->question + "  S014009=" + row->answer;
}

class Host {
public:
    explicit Host(const HostOptions& options)
        : m_options(options), m_connection(ConnectionStringOf(options)),
          m_frame("passwordedit demo host - " + options.user, 760, 260) {}

    int Run() {
        m_status = "Click here or press Enter to change the password; Esc quits.";
        Show();
        for (;;) {
            switch (m_frame.WaitInput()) {
            case HostFrame::Input::Shown:
            case HostFrame::Input::Activate:
                CallExecute();
                if (m_options.once)
                    return 0;
                break;
            case HostFrame::Input::Quit:
                return 0;
            }
        }
    }

private:
    void CallExecute() {
        const auto before = ReadRow();
        TPlugExecuteParams params;
        std::memset(&params, 0, sizeof params);
        params.AppHandle = reinterpret_cast<std::uintptr_t>(m_frame.Handle());
        // The host's strings are in the ANSI code page of the classic system: 936.
        const AnsiString connection = Utf8ToGbk(m_connection);
        params.ConnStr = connection.c_str();
        WriteLengthPrefixed(params.UserCode, Utf8ToGbk(m_options.user));
        WriteLengthPrefixed(params.SecondCode, Utf8ToGbk(m_options.secondCode));
        std::printf("before: %s\n", Describe(before).c_str());
        std::fflush(stdout);
        const FloatingPointWords wordsBefore = ReadFloatingPointWords();
        m_plugin.Execute(params);
        const FloatingPointWords wordsAfter = ReadFloatingPointWords();
        m_frame.DiscardQueuedInput();
        const auto after = ReadRow();
        std::printf("after:  %s\n", Describe(after).c_str());
        std::printf("%s\n", FloatingPointLine(wordsBefore, wordsAfter).c_str());
        std::fflush(stdout);
        m_status = before == after ? "Last call: the row did not change." : "Last call: the row changed.";
        m_before = Describe(before);
        m_after = Describe(after);
        Show();
    }

    std::optional<AccountRow> ReadRow() const {
        if (m_options.database.empty())
            return std::nullopt;
        return ReadAccountRow(m_options.database, m_options.user);
    }

    void Show() {
        m_frame.SetLines(StatusLines(m_options, m_plugin.Identity(), m_plugin.Path(), m_connection, m_status,
                                   m_before, m_after));
    }

    HostOptions m_options;
    std::string m_connection;
    PluginDll m_plugin;
    HostFrame m_frame;
    std::string m_status;
    std::string m_before;
    std::string m_after;
};

// The command line in UTF-8, whatever the ANSI code page of the machine.
std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(WideToUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

int PrintIdentity() {
    PluginDll plugin;
    std::printf("identity: %s\nordinals: %s\n", plugin.Identity().c_str(),
                plugin.OrdinalsMatchNames() ? "1=Execute 2=GetPlugFlagNews" : "mismatch");
    return plugin.OrdinalsMatchNames() ? 0 : 1;
}

}

int main() {
    std::vector<std::string> arguments = Arguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    try {
        if (argv.size() == 2 && std::strcmp(argv[1], "--identity") == 0)
            return PrintIdentity();
        int exitCode = 0;
        auto options = ParseHostOptions(int(argv.size()), argv.data(), exitCode);
        if (!options)
            return exitCode;
        ApplyHostFloatingPoint(*options);
        Host host(*options);
        return host.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "passwordedit-host: %s\n", e.what());
        return 1;
    }
}
