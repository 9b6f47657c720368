#include "toolkit/TScreen.h"

#include "platform/Platform.h"

TRect TScreen::WorkAreaRect() const {
    return platform::Current().WorkArea();
}

int TScreen::Width() const {
    return platform::Current().ScreenArea().Width();
}

int TScreen::Height() const {
    return platform::Current().ScreenArea().Height();
}

namespace {
TScreen g_screen;
}

TScreen* const Screen = &g_screen;
