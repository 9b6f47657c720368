/*
 * Fits the headless backend to the shared PlatformConformance typed suite. HeadlessProbe owns a
 * HeadlessPlatform and gives the suite its desktop, plus ways to type text, click and read a
 * window's cursor, all by posting events to the headless queue or reading what the headless window
 * recorded.
 */
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/PlatformConformance.h"

namespace {

// The headless desktop: time passes only while a wait has nothing to take.
class HeadlessProbe {
public:
    HeadlessProbe() {
        // The hook runs each time a wait finds nothing queued. It always returns true, so it never
        // ends the steps, and each pass moves the clock 10 ms. A wait with a 35 ms deadline
        // returns after four passes, with the clock 5 ms past the deadline.
        m_desktop.SetIdleHook([this] {
            m_desktop.AdvanceTime(std::chrono::milliseconds(10));
            return true;
        });
    }

    platform::Platform& Desktop() { return m_desktop; }

    void Type(platform::Window& window, const std::string& utf8) {
        platform::Event typed;
        typed.type = platform::Event::Type::TextInput;
        typed.window = window.Id();
        typed.text = utf8;
        m_desktop.PostEvent(typed);
    }

    void Click(platform::Window& window, int x, int y) {
        // A click is a left-button MouseDown followed by a MouseUp at the same window coordinates,
        // both queued before either is read.
        for (auto type : {platform::Event::Type::MouseDown, platform::Event::Type::MouseUp}) {
            platform::Event click;
            click.type = type;
            click.window = window.Id();
            click.button = platform::MouseButton::Left;
            click.x = x;
            click.y = y;
            m_desktop.PostEvent(click);
        }
    }

    bool ShowsCursor(platform::Window& window, platform::CursorKind kind) {
        return static_cast<platform::HeadlessWindow&>(window).Cursor() == kind;
    }

private:
    platform::HeadlessPlatform m_desktop;
};

}

INSTANTIATE_TYPED_TEST_SUITE_P(Headless, PlatformConformance, HeadlessProbe);
