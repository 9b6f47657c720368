/*
 * Installs the native platform only when none is installed, and removes only a platform it
 * installed itself.
 */
#include "plugin/NativePlatformScope.h"

#include "platform/NativePlatform.h"

NativePlatformScope::~NativePlatformScope() {
    if (m_installed)
        platform::Install(nullptr);
}

void NativePlatformScope::Open() {
    if (platform::Installed())
        return;
    platform::Install(platform::NewNativePlatform());
    m_installed = true;
}
