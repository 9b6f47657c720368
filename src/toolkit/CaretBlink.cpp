#include "toolkit/CaretBlink.h"

#include "toolkit/TCustomForm.h"

namespace {

// When a caret shown or hidden now changes phase; never when it does not blink.
platform::Clock::time_point NextToggle(platform::Platform& platform) {
    const auto blinkTime = platform.CaretBlinkTime();
    return blinkTime ? platform.Now() + *blinkTime : platform::Clock::time_point::max();
}

}

void CaretBlink::Place(TWinControl* control) {
    m_control = control;
    m_shown = true;
    m_toggle = NextToggle(platform::Current());
}

bool CaretBlink::Shown(const TWinControl* control) const {
    return control != m_control || m_shown;
}

// The control while it has the focus in the active form; the caret blinks nowhere else.
TWinControl* CaretBlink::Holder() const {
    TWinControl* control = m_control;
    if (!control || !control->Focused())
        return nullptr;
    const TCustomForm* form = control->Form();
    return form && form->Active() ? control : nullptr;
}

platform::Clock::time_point CaretBlink::Deadline() const {
    return Holder() ? m_toggle : platform::Clock::time_point::max();
}

void CaretBlink::Tick() {
    TWinControl* control = Holder();
    const platform::Clock::time_point now = platform::Current().Now();
    if (!control || now < m_toggle)
        return;
    m_shown = !m_shown;
    m_toggle = NextToggle(platform::Current());
    control->Invalidate();
}
