#pragma once

// The window system backend for one call of the host: installed by Open() unless one is installed
// already (a test's headless desktop), removed again, its connection closed, on destruction, so
// nothing of ours stays in the host's process between calls.
class NativePlatformScope {
public:
    NativePlatformScope() = default;
    NativePlatformScope(const NativePlatformScope&) = delete;
    NativePlatformScope& operator=(const NativePlatformScope&) = delete;
    ~NativePlatformScope();

    // Throws an Exception when there is no display to connect to.
    void Open();

private:
    bool m_installed = false;
};
