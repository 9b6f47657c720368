#include "toolkit/TScreen.h"

#include "platform/Platform.h"
#include "toolkit/TApplication.h"
#include "toolkit/TCustomForm.h"

TRect TScreen::WorkAreaRect() const {
    return platform::Current().WorkArea();
}

int TScreen::Width() const {
    return platform::Current().ScreenArea().Width();
}

int TScreen::Height() const {
    return platform::Current().ScreenArea().Height();
}

// The windows show the new cursor at once: the step it announces does not wait for events.
void TScreen::SetCursor(TCursor value) {
    if (m_cursor == value)
        return;
    m_cursor = value;
    for (TCustomForm* form : Application->Forms())
        form->UpdateCursor();
}

TScreenCursor::TScreenCursor(TCursor cursor) : m_saved(Screen->Cursor()) { Screen->SetCursor(cursor); }

TScreenCursor::~TScreenCursor() { Screen->SetCursor(m_saved); }

namespace {
TScreen g_screen;
}

TScreen* const Screen = &g_screen;
