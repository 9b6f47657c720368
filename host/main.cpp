// passwordedit-host: a stand-in for the personnel and payroll host that loads the plug-in.
#include "AccountRow.h"
#include "HostFloatingPoint.h"
#include "HostOptions.h"
#include "HostWindow.h"
#include "PluginLibrary.h"
#include "StatusLines.h"
#include "plugin/HostRecords.h"
#include "text/AnsiString.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Renders a row as its three column values. A missing row, as when no database is given, reads
// "(no row)".
std::string Describe(const std::optional<AccountRow>& row) {
    if (!row) return "(no row)";
    return "S014002=" + row->password + "  S014008=" + row->question + "  S014009=" + row->answer;
}

// Members are built in declaration order. The plug-in library is therefore loaded before the
// window is created, and a load failure throws before any window opens.
class Host {
public:
    explicit Host(const HostOptions& options)
        : m_options(options), m_connection(ConnectionStringOf(options)),
          m_window("passwordedit demo host - " + options.user, 760, 260) {}

    // The first Shown input makes a call as soon as the window is up. With once set, the host
    // exits after that single call.
    int Run() {
        m_status = "Click here or press Enter to change the password; Esc quits.";
        Show();
        for (;;) {
            switch (m_window.WaitInput()) {
            case HostWindow::Input::Shown:
            case HostWindow::Input::Activate:
                CallExecute();
                if (m_options.once) return 0;
                break;
            case HostWindow::Input::Quit:
                return 0;
            }
        }
    }

private:
    void CallExecute() {
        auto before = ReadRow();
        TPlugExecuteParams params;
        // Zeroing the record leaves every field the host does not set at zero.
        std::memset(&params, 0, sizeof params);
        params.AppHandle = m_window.Id();
        params.ConnStr = m_connection.c_str();
        WriteLengthPrefixed(params.UserCode, Utf8ToGbk(m_options.user));
        WriteLengthPrefixed(params.SecondCode, Utf8ToGbk(m_options.secondCode));
        std::printf("before: %s\n", Describe(before).c_str());
        std::fflush(stdout);
        // The control words are read directly around Execute, so the printed line covers only the
        // plug-in's call.
        const FloatingPointWords wordsBefore = ReadFloatingPointWords();
        m_plugin.Execute(params);
        const FloatingPointWords wordsAfter = ReadFloatingPointWords();
        // This runs before the row is read and the window redrawn, so clicks or Enter pressed
        // while the dialog was up do not return from WaitInput as a fresh Activate.
        m_window.DiscardQueuedInput();
        auto after = ReadRow();
        std::printf("after:  %s\n", Describe(after).c_str());
        std::printf("%s\n", FloatingPointLine(wordsBefore, wordsAfter).c_str());
        std::fflush(stdout);
        // Compares the optional rows. With no database both are empty and equal, so the status
        // says the row did not change.
        m_status = before == after ? "Last call: the row did not change." : "Last call: the row changed.";
        m_before = Describe(before);
        m_after = Describe(after);
        Show();
    }

    std::optional<AccountRow> ReadRow() const {
        if (m_options.database.empty()) return std::nullopt;
        return ReadAccountRow(m_options.database, m_options.user);
    }

    void Show() {
        m_window.SetLines(StatusLines(m_options, m_plugin.Identity(), m_plugin.Path(), m_connection, m_status,
                                   m_before, m_after));
    }

    HostOptions m_options;
    std::string m_connection;
    PluginLibrary m_plugin;
    HostWindow m_window;
    std::string m_status;
    std::string m_before;
    std::string m_after;
};

}

int main(int argc, char** argv) {
    // Xlib draws the UTF-8 lines only under a UTF-8 locale.
    std::setlocale(LC_ALL, "");
    // If the environment's locale is not UTF-8, only the character-type category is switched to
    // C.UTF-8.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    int exitCode = 0;
    // When no options come back, main returns exitCode as ParseHostOptions left it.
    auto options = ParseHostOptions(argc, argv, exitCode);
    if (!options) return exitCode;
    try {
        ApplyHostFloatingPoint(*options);
        Host host(*options);
        return host.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "passwordedit-host: %s\n", e.what());
        return 1;
    }
}
