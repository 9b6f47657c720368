#pragma once
#include "platform/Platform.h"
#include "toolkit/TComponentRef.h"

class TWinControl;

// The text caret blinks as the system's does: shown and hidden for the system's caret blink time
// each (or solid when the user turned blinking off), and shown again, its period restarted,
// whenever it is placed (a key, a click, a change of text), so it is solid while the user types.
// There is one caret: the focused edit's.
class CaretBlink {
public:
    // The control shows the caret from now on, in its shown phase.
    void Place(TWinControl* control);
    // Whether the control draws its caret now: false only in the hidden phase of its blinking.
    bool Shown(const TWinControl* control) const;
    // When the caret changes phase next; never while no focused control has it.
    platform::Clock::time_point Deadline() const;
    // Changes the phase once the deadline has come, and repaints the control.
    void Tick();

private:
    TWinControl* Holder() const;

    TComponentRef<TWinControl> m_control;
    bool m_shown = true;
    platform::Clock::time_point m_toggle{};
};
