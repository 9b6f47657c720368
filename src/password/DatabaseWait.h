#pragma once
#include "db/TDatabaseWork.h"

#include <chrono>

// How long opening the database, or one password change, may take before the user is told.
inline constexpr std::chrono::milliseconds kDatabaseDeadline{15000};

enum class TWaitOutcome {
    Done,            // the work finished and succeeded
    TimedOut,        // given up at the deadline before it committed: nothing can be written
    OutcomeUnknown,  // the deadline came, or the link broke, while its commit was under way
};

// Called whenever work is given up while its thread may still run; none unless set.
void SetWorkGivenUpHook(void (*hook)() noexcept);

// Runs `work` on a thread of its own while the forms keep painting under the wait cursor and
// take no input, until it finishes or `deadline` has passed. Throws the work's failure.
TWaitOutcome RunDatabaseWork(TConnection& connection, TDatabaseWork::TWork work,
                             std::chrono::milliseconds deadline);
