// passwordedit-host.exe: a stand-in for the classic 32-bit host that loads the plug-in DLL.
//   passwordedit-host --identity   prints the identity and whether the ordinals match the names
//   passwordedit-host (--db FILE | --connection STRING) [--user CODE] [--second CODE] [--once]
//                     [--x87 HEX] [--mxcsr HEX]
//   passwordedit-host --msaa-walk --db FILE --user CODE --once   reads and works the dialog
//       through MSAA from a timer while it runs (MsaaWalk.h); fails unless the row changed
#include "AccountRow.h"
#include "HostFrame.h"
#include "HostFloatingPoint.h"
#include "HostOptions.h"
#include "MsaaWalk.h"
#include "PluginDll.h"
#include "StatusLines.h"
#include "plugin/HostRecords.h"
#include "text/AnsiString.h"
#include "text/win32/WideText.h"

#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <cstring>
#include <stdexcept>

namespace {

std::string Describe(const std::optional<AccountRow>& row) {
    if (!row)
        return "(no row)";
    return "S014002=" + row->password + "  S014008=" + row->question + "  S014009=" + row->answer;
}

// Same flow as the X11 host, plus an optional MsaaWalk and an exit code that carries the walk's
// result.
class Host {
public:
    Host(const HostOptions& options, MsaaWalk* walk)
        : m_options(options), m_connection(ConnectionStringOf(options)),
          m_frame("passwordedit demo host - " + options.user, 760, 260), m_walk(walk) {}

    int Run() {
        m_status = "Click here or press Enter to change the password; Esc quits.";
        Show();
        for (;;) {
            switch (m_frame.WaitInput()) {
            case HostFrame::Input::Shown:
            case HostFrame::Input::Activate:
                CallExecute();
                // With once set, Run returns the walk's verdict. Otherwise, Esc or closing the
                // window returns 0.
                if (m_options.once)
                    return m_exitCode;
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
        // The frame's HWND travels in the record as an integer.
        params.AppHandle = reinterpret_cast<std::uintptr_t>(m_frame.Handle());
        // The host's strings are in the ANSI code page of the classic system: 936.
        const AnsiString connection = Utf8ToGbk(m_connection);
        // ConnStr points into the local GBK copy, which must outlive Execute. It lives until
        // CallExecute returns.
        params.ConnStr = connection.c_str();
        WriteLengthPrefixed(params.UserCode, Utf8ToGbk(m_options.user));
        WriteLengthPrefixed(params.SecondCode, Utf8ToGbk(m_options.secondCode));
        std::printf("before: %s\n", Describe(before).c_str());
        std::fflush(stdout);
        const FloatingPointWords wordsBefore = ReadFloatingPointWords();
        // Execute does not return while the dialog is up, so the walk must be armed before the
        // call and then works the dialog from timer ticks.
        if (m_walk)
            m_walk->Start(m_frame.Handle());
        m_plugin.Execute(params);
        const FloatingPointWords wordsAfter = ReadFloatingPointWords();
        m_frame.DiscardQueuedInput();
        const auto after = ReadRow();
        std::printf("after:  %s\n", Describe(after).c_str());
        std::printf("%s\n", FloatingPointLine(wordsBefore, wordsAfter).c_str());
        // Under --msaa-walk, the run fails when Finish reports a failure or when the row is
        // unchanged.
        if (m_walk && (!m_walk->Finish() || before == after))
            m_exitCode = 1;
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

    // Members are built in declaration order, so the DLL loads before the frame is created and a
    // load failure throws before any window exists.
    HostOptions m_options;
    std::string m_connection;
    PluginDll m_plugin;
    HostFrame m_frame;
    std::string m_status;
    std::string m_before;
    std::string m_after;
    // Not owned. It is null unless --msaa-walk was given.
    MsaaWalk* m_walk;
    int m_exitCode = 0;
};

// The command line in UTF-8, whatever the ANSI code page of the machine.
std::vector<std::string> Arguments() {
    int count = 0;
    // CommandLineToArgvW splits the wide command line, and its array is freed with LocalFree once
    // every argument is copied.
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(WideToUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

int PrintIdentity() {
    PluginDll plugin;
    // Prints both results and exits with 1 when the ordinals do not match.
    std::printf("identity: %s\nordinals: %s\n", plugin.Identity().c_str(),
                plugin.OrdinalsMatchNames() ? "1=Execute 2=GetPlugFlagNews" : "mismatch");
    return plugin.OrdinalsMatchNames() ? 0 : 1;
}

}

int main() {
    std::vector<std::string> arguments = Arguments();
    std::vector<char*> argv;
    // argv points into the strings of arguments, which stay unchanged for the rest of main.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    try {
        // --identity is recognised only as the sole argument.
        if (argv.size() == 2 && std::strcmp(argv[1], "--identity") == 0)
            return PrintIdentity();
        // walk is declared before host, so it is created first and destroyed after the host. The
        // host's pointer to it stays valid for the whole run.
        std::optional<MsaaWalk> walk;
        // --msaa-walk must come first. It is removed from argv so that ParseHostOptions does not
        // see it.
        if (argv.size() > 1 && std::strcmp(argv[1], "--msaa-walk") == 0) {
            walk.emplace();
            argv.erase(argv.begin() + 1);
        }
        int exitCode = 0;
        auto options = ParseHostOptions(int(argv.size()), argv.data(), exitCode);
        if (!options)
            return exitCode;
        ApplyHostFloatingPoint(*options);
        Host host(*options, walk ? &*walk : nullptr);
        return host.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "passwordedit-host: %s\n", e.what());
        return 1;
    }
}
