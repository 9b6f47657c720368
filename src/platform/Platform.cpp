#include "platform/Platform.h"

#include "platform/sdl/SdlPlatform.h"

namespace platform {

namespace {

std::unique_ptr<Platform>& Installed() {
    static std::unique_ptr<Platform> backend;
    return backend;
}

}

Platform& Current() {
    std::unique_ptr<Platform>& backend = Installed();
    if (!backend)
        backend = std::make_unique<SdlPlatform>();
    return *backend;
}

void Install(std::unique_ptr<Platform> backend) {
    Installed() = std::move(backend);
}

}
