#include "db/TDatabaseWork.h"

#include "db/EDatabaseError.h"

#include <condition_variable>
#include <mutex>
#include <thread>

struct TDatabaseWork::TState {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Done = false;
    bool Abandoned = false;
    bool Committing = false;
    std::exception_ptr Failure;
    std::unique_ptr<TConnection> Worker;
    TWork Work;

    // Opens the database when it must be, runs the work, and runs it once more on a database
    // opened again when the link broke before the commit.
    void Run() {
        bool reopened = false;
        for (;;) {
            try {
                if (Worker->NeedsReopen()) {
                    reopened = true;
                    Worker->Reopen();
                }
                if (Work)
                    Work(*Worker);
                return;
            } catch (const EDatabaseError& e) {
                if (!e.ConnectionLost())
                    throw;
                Worker->SetConnectionLost();
                if (reopened || CommitStarted() || GivenUp())
                    throw;
            }
        }
    }

    bool GivenUp() {
        std::lock_guard lock(Mutex);
        return Abandoned;
    }

    bool CommitStarted() {
        std::lock_guard lock(Mutex);
        return Committing;
    }

    bool MayCommit() {
        std::lock_guard lock(Mutex);
        Committing = !Abandoned;
        return Committing;
    }
};

TDatabaseWork::TDatabaseWork(TConnection& connection, TWork work)
    : m_state(std::make_shared<TState>()), m_connection(connection) {
    m_state->Worker = connection.Share();
    m_state->Work = std::move(work);
    TState* state = m_state.get();   // the gate lives in the state's own connection
    m_state->Worker->SetCommitGate([state] { return state->MayCommit(); });
    // The thread keeps the state, and with it the worker's database, alive until it returns.
    std::thread([state = m_state] {
        std::exception_ptr failure;
        try {
            state->Run();
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(state->Mutex);
            state->Failure = failure;
            state->Done = true;
            // Given up: nobody takes the database back, so it closes here with the state.
        }
        state->Changed.notify_all();
    }).detach();
}

TDatabaseWork::~TDatabaseWork() {
    if (!m_settled)
        Abandon();
}

bool TDatabaseWork::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_state->Mutex);
    return m_state->Changed.wait_for(lock, timeout, [this] { return m_state->Done; });
}

void TDatabaseWork::Finish() {
    std::exception_ptr failure;
    {
        std::unique_lock lock(m_state->Mutex);
        m_state->Changed.wait(lock, [this] { return m_state->Done; });
        failure = m_state->Failure;
    }
    m_settled = true;
    m_connection.TakeOver(*m_state->Worker);
    if (failure)
        std::rethrow_exception(failure);
}

bool TDatabaseWork::CommitStarted() const {
    return m_state->CommitStarted();
}

bool TDatabaseWork::Abandon() {
    bool committing;
    {
        std::lock_guard lock(m_state->Mutex);
        m_state->Abandoned = true;
        committing = m_state->Committing;
    }
    m_settled = true;
    m_connection.Abandon();
    return committing;
}
