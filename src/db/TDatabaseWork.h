#pragma once
#include "db/TConnection.h"

#include <chrono>
#include <functional>
#include <memory>

// Database work on a thread of its own, so that the calling thread never waits on a driver call
// that may not return (a frozen server, a share that stopped answering) and can give the work up
// at a deadline.
//
// The work runs on a share of the connection. A connection that needs it is opened again first,
// and once more if the link breaks before anything was committed; the connection takes the
// worker's database back when the work is finished. Given up, the work can no longer commit:
// its commit gate says no from then on, and its database closes when the worker returns,
// however late. The work must hold copies of what it uses, never references into the caller.
class TDatabaseWork {
public:
    using TWork = std::function<void(TConnection& connection)>;

    // Starts `work` at once; `work` may be empty, to open the connection only.
    TDatabaseWork(TConnection& connection, TWork work);
    TDatabaseWork(const TDatabaseWork&) = delete;
    TDatabaseWork& operator=(const TDatabaseWork&) = delete;
    // Gives the work up when it has not finished.
    ~TDatabaseWork();

    // Waits up to `timeout` for the work; true when it has finished.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Once the work has finished: hands its database back to the connection and rethrows its
    // failure, if any.
    void Finish();
    // Whether the work reached its commit: a failure after that leaves its outcome open when
    // the link broke.
    bool CommitStarted() const;
    // Gives the work up before it finished; returns whether its commit was already under way,
    // so that whether it was written is unknown.
    bool Abandon();

private:
    struct TState;
    std::shared_ptr<TState> m_state;
    TConnection& m_connection;
    bool m_settled = false;
};
