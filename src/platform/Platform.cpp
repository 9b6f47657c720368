#include "platform/Platform.h"

#include "text/Exception.h"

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
    default:
        return false;
    }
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
    Backend() = std::move(backend);
}

}
