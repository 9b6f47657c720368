/*
 * Tests the SDL backend's key mapping and its event translator. Each test builds SDL events by
 * hand for window 7 with the helpers below and checks the platform Event that each one becomes.
 * The translator keeps state between calls: buttons it has seen pressed feed the shift state, and
 * SDL's running click counts are folded into single and double clicks. Translate returns false for
 * an event that has no platform counterpart.
 */
#include "platform/sdl/SdlEventTranslator.h"
#include "platform/sdl/SdlKeys.h"

#include <SDL_events.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Every helper sets windowID 7, which the tests expect back as Event::window; the {} initializer
// leaves every other field zero.
SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x = 3, int y = 4) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = 7;
    e.button.button = button;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = 7;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = 7;
    e.window.event = which;
    return e;
}

}

// Letters and digits map to their uppercase ASCII codes, and left and right modifiers map to one
// code each. Keys with no classic code, such as comma or Caps Lock, map to 0.
TEST(SdlKeys, MapsToTheClassicVirtualKeys) {
    const struct {
        SDL_Keycode sdl;
        int vk;
    } cases[] = {
        {SDLK_a, 'A'}, {SDLK_z, 'Z'}, {SDLK_0, '0'}, {SDLK_9, '9'}, {SDLK_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, VK_RETURN}, {SDLK_SPACE, VK_SPACE}, {SDLK_ESCAPE, VK_ESCAPE},
        {SDLK_TAB, VK_TAB}, {SDLK_BACKSPACE, VK_BACK}, {SDLK_DELETE, VK_DELETE},
        {SDLK_HOME, VK_HOME}, {SDLK_END, VK_END}, {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP},
        {SDLK_RIGHT, VK_RIGHT}, {SDLK_DOWN, VK_DOWN}, {SDLK_PAGEUP, VK_PRIOR},
        {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_F1, VK_F1}, {SDLK_F4, VK_F4}, {SDLK_F12, VK_F12},
        {SDLK_RSHIFT, VK_SHIFT}, {SDLK_LCTRL, VK_CONTROL}, {SDLK_RALT, VK_MENU},
        {SDLK_COMMA, 0}, {SDLK_CAPSLOCK, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKey(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
}

// The shift state joins the modifiers on the event with the buttons the translator remembers as
// held. After the left press the key event carries ssLeft too, and after the release that flag is
// gone.
TEST(SdlEventTranslator, HeldButtonsAndModifiersMakeTheShiftState) {
    SdlEventTranslator t;
    Event e;
    ASSERT_TRUE(t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1), e));
    EXPECT_EQ(e.type, Event::Type::MouseDown);
    EXPECT_EQ(e.button, MouseButton::Left);
    EXPECT_EQ(e.window, 7u);
    EXPECT_EQ((TPoint{e.x, e.y}), (TPoint{3, 4}));
    EXPECT_EQ(e.shift, unsigned(ssLeft));
    EXPECT_EQ(e.clicks, 1);

    ASSERT_TRUE(t.Translate(Key(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT | KMOD_RCTRL), e));
    EXPECT_EQ(e.type, Event::Type::KeyDown);
    EXPECT_EQ(e.key, 'A');
    EXPECT_EQ(e.shift, unsigned(ssShift | ssCtrl | ssLeft));

    ASSERT_TRUE(t.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1), e));
    EXPECT_EQ(e.type, Event::Type::MouseUp);
    EXPECT_EQ(e.shift, 0u);  // the released button is no longer held

    // Motion takes its held buttons from its own state mask: the right mask gives ssRight even
    // though no right press was translated.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 7;
    motion.motion.state = SDL_BUTTON_RMASK;
    ASSERT_TRUE(t.Translate(motion, e));
    EXPECT_EQ(e.type, Event::Type::MouseMove);
    EXPECT_EQ(e.shift, unsigned(ssRight));
}

// SDL's running count 1, 2, 3, 4 becomes 1, 2, 1, 2. Odd presses are single clicks; even presses
// are double clicks and set ssDouble.
TEST(SdlEventTranslator, EverySecondPressIsADoubleClick) {
    SdlEventTranslator t;
    Event e;
    const int expected[] = {1, 2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, Uint8(i + 1)), e));
        EXPECT_EQ(e.clicks, expected[i]) << "press " << i + 1;
        EXPECT_EQ((e.shift & ssDouble) != 0, expected[i] == 2) << "press " << i + 1;
    }
}

TEST(SdlEventTranslator, WheelWindowEventsAndWhatIsDropped) {
    SdlEventTranslator t;
    Event e;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = 7;
    wheel.wheel.y = 1;
    // With the flipped direction, SDL's y of 1 becomes a delta of -1. The position is taken from
    // mouseX.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.mouseX = 9;
    ASSERT_TRUE(t.Translate(wheel, e));
    EXPECT_EQ(e.wheelDelta, -1);
    EXPECT_EQ(e.x, 9);
    wheel.wheel.y = 0;  // sideways only
    EXPECT_FALSE(t.Translate(wheel, e));

    const struct {
        Uint8 sdl;
        Event::Type type;
    } windowCases[] = {
        {SDL_WINDOWEVENT_ENTER, Event::Type::MouseEnter},
        {SDL_WINDOWEVENT_LEAVE, Event::Type::MouseLeave},
        {SDL_WINDOWEVENT_CLOSE, Event::Type::CloseRequest},
        {SDL_WINDOWEVENT_FOCUS_GAINED, Event::Type::Activate},
        {SDL_WINDOWEVENT_FOCUS_LOST, Event::Type::Deactivate},
        {SDL_WINDOWEVENT_EXPOSED, Event::Type::Expose},
    };
    for (const auto& c : windowCases) {
        ASSERT_TRUE(t.Translate(WindowEvent(c.sdl), e)) << int(c.sdl);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.window, 7u);
    }
    // A window move, Caps Lock (mapped to 0 above) and the X1 side button have no platform event,
    // so Translate returns false for each.
    EXPECT_FALSE(t.Translate(WindowEvent(SDL_WINDOWEVENT_MOVED), e));
    EXPECT_FALSE(t.Translate(Key(SDL_KEYDOWN, SDLK_CAPSLOCK), e));
    EXPECT_FALSE(t.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1), e));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = 7;
    // The text is copied into SDL's fixed buffer, and the same UTF-8 comes out in Event::text.
    SDL_strlcpy(text.text.text, "密", sizeof(text.text.text));
    ASSERT_TRUE(t.Translate(text, e));
    EXPECT_EQ(e.type, Event::Type::TextInput);
    EXPECT_EQ(e.text, "密");
}
