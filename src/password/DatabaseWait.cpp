/*
 * Runs database work on its own thread while the interface waits up to a deadline, mapping how it
 * ends to Done, TimedOut or OutcomeUnknown; a process-wide hook hears of every abandonment.
 */
#include "password/DatabaseWait.h"

#include "db/EDatabaseError.h"
#include "toolkit/TApplication.h"
#include "toolkit/TScreen.h"

namespace {

void (*g_givenUpHook)() noexcept = nullptr;

}

void SetWorkGivenUpHook(void (*hook)() noexcept) {
    g_givenUpHook = hook;
}

TWaitOutcome RunDatabaseWork(TConnection& connection, TDatabaseWork::TWork work,
                             std::chrono::milliseconds deadline) {
    const auto giveUpAt = std::chrono::steady_clock::now() + deadline;
    TScreenCursor wait(crHourGlass);
    TDatabaseWork job(connection, std::move(work));
    if (!Application->WaitWhileBusy([&job](std::chrono::milliseconds timeout) { return job.WaitFor(timeout); },
                                    giveUpAt)) {
        if (g_givenUpHook)
            g_givenUpHook();
        // When Abandon reports true the outcome is OutcomeUnknown; when it reports false it is a
        // plain timeout.
        return job.Abandon() ? TWaitOutcome::OutcomeUnknown : TWaitOutcome::TimedOut;
    }
    try {
        job.Finish();
    } catch (const EDatabaseError& e) {
        // A link lost after the commit started may or may not have written; any other failure goes
        // on to the caller.
        if (e.ConnectionLost() && job.CommitStarted())
            return TWaitOutcome::OutcomeUnknown;
        throw;
    }
    return TWaitOutcome::Done;
}
