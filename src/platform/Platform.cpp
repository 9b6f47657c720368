/*
 * Runs the shared half of the input stage. ReadInput fills the queue, and each event leaves
 * through TakeQueued, which cleans typed text and lets Deliver refuse it. PollEvent alternates
 * with AwaitInput in WaitEventUntil. Install replaces the one process-wide backend.
 */
#include "platform/Platform.h"

#include "platform/InputQueue.h"
#include "platform/TypedText.h"
#include "text/Exception.h"
#include "text/SecureWipe.h"

namespace platform {

namespace {

std::unique_ptr<Platform>& Backend() {
    static std::unique_ptr<Platform> backend;
    return backend;
}

}

bool IsInput(Event::Type type) {
    switch (type) {
    case Event::Type::MouseMove:
    case Event::Type::MouseDown:
    case Event::Type::MouseUp:
    case Event::Type::MouseWheel:
    case Event::Type::KeyDown:
    case Event::Type::KeyUp:
    case Event::Type::TextInput:
    case Event::Type::CloseRequest:
        return true;
    case Event::Type::None:
    case Event::Type::MouseEnter:
    case Event::Type::MouseLeave:
    case Event::Type::Activate:
    case Event::Type::Deactivate:
    case Event::Type::Expose:
    case Event::Type::LockChange:
    case Event::Type::Task:
        return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

Platform::Platform() : m_queue(std::make_unique<InputQueue>()) {}

Platform::~Platform() = default;

// Typed text leaves without control characters, and text that had only those does not leave.
bool Platform::TakeQueued(Event& event) {
    unsigned tag = 0;
    while (m_queue->Take(event, tag)) {
        if (event.type == Event::Type::TextInput) {
            // Swapping leaves the original bytes in typed, so wiping it clears them; control-only
            // text ends up empty and is skipped.
            std::string typed = TypedText(event.text);
            event.text.swap(typed);
            SecureWipe(typed);
            if (event.text.empty())
                continue;
        }
        if (Deliver(event, tag))
            return true;
        // A refused event's text is wiped before the next take overwrites the event.
        SecureWipe(event.text);
    }
    return false;
}

bool Platform::PollEvent(Event& event) {
    if (TakeQueued(event))
        return true;
    ReadInput();
    return TakeQueued(event);
}

bool Platform::WaitEventUntil(Event& event, Clock::time_point deadline) {
    for (;;) {
        if (PollEvent(event))
            return true;
        // AwaitInput may return without new input, so the loop polls again until an event arrives
        // or the deadline passes.
        if (Now() >= deadline)
            return false;
        AwaitInput(deadline);
    }
}

void Platform::PostTask(std::function<void()> task) {
    Event event;
    event.type = Event::Type::Task;
    event.task = std::move(task);
    // The task takes the same queue and Deliver check as input, so it runs only after the events
    // queued before it are taken.
    m_queue->Post(std::move(event));
}

Event Platform::WaitEvent() {
    Event event;
    while (!WaitEventUntil(event, Clock::time_point::max())) {
    }
    return event;
}

Platform& Current() {
    std::unique_ptr<Platform>& backend = Backend();
    if (!backend)
        throw Exception("No window system backend is installed");
    return *backend;
}

bool Installed() {
    return Backend() != nullptr;
}

void Install(std::unique_ptr<Platform> backend) {
    // Destroys the previous backend, so references that Current returned for it become invalid.
    Backend() = std::move(backend);
}

}
