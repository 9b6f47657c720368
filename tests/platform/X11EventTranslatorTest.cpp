// Before Xlib, whose None and Bool macros break GoogleTest's headers.
#include <gtest/gtest.h>

#include "platform/x11/X11EventTranslator.h"
#include "platform/x11/X11Keys.h"
#include "platform/x11/X11Title.h"

#include <X11/keysym.h>

#include <vector>

using namespace platform;

namespace {

// The atom the translator is built with; only a ClientMessage carrying this value counts as a
// close request.
constexpr Atom kDelete = 42;

// Root coordinates are the window ones offset by (100, 50), so the tests can tell screenX/screenY
// apart from x/y.
XEvent Button(int type, unsigned button, Time time, int x = 3, int y = 4, unsigned state = 0) {
    XEvent e{};
    e.xbutton.type = type;
    e.xbutton.window = 7;
    e.xbutton.button = button;
    e.xbutton.time = time;
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.x_root = x + 100;
    e.xbutton.y_root = y + 50;
    e.xbutton.state = state;
    return e;
}

// One X event can become zero or more platform events; collecting them lets the tests check the
// count.
std::vector<Event> Translate(X11EventTranslator& t, const XEvent& e) {
    std::vector<Event> out;
    t.Translate(e, out);
    return out;
}

}

// Each keysym gives a virtual key and the text it types. Keys with no classic code give 0, and
// keys that type nothing give empty text. Unicode keysyms, 0x01000000 plus the code point, type
// that character, as with 中.
TEST(X11Keys, MapKeysymsToTheClassicVirtualKeysAndTheirText) {
    const struct {
        KeySym keysym;
        int vk;
        const char* text;
    } cases[] = {
        {XK_a, 'A', "a"}, {XK_Z, 'Z', "Z"}, {XK_0, '0', "0"}, {XK_9, '9', "9"}, {XK_Return, VK_RETURN, ""},
        {XK_KP_Enter, VK_RETURN, ""}, {XK_space, VK_SPACE, " "}, {XK_Escape, VK_ESCAPE, ""},
        {XK_Tab, VK_TAB, ""}, {XK_ISO_Left_Tab, VK_TAB, ""}, {XK_BackSpace, VK_BACK, ""},
        {XK_Delete, VK_DELETE, ""}, {XK_KP_Delete, VK_DELETE, ""}, {XK_Home, VK_HOME, ""},
        {XK_End, VK_END, ""}, {XK_Left, VK_LEFT, ""}, {XK_KP_Up, VK_UP, ""}, {XK_Right, VK_RIGHT, ""},
        {XK_Down, VK_DOWN, ""}, {XK_Prior, VK_PRIOR, ""}, {XK_Next, VK_NEXT, ""}, {XK_F1, VK_F1, ""},
        {XK_F4, VK_F4, ""}, {XK_F12, VK_F12, ""}, {XK_Shift_R, VK_SHIFT, ""}, {XK_Control_L, VK_CONTROL, ""},
        {XK_Alt_R, VK_MENU, ""}, {XK_exclam, 0, "!"}, {XK_comma, 0, ","}, {XK_Caps_Lock, 0, ""},
        {XK_eacute, 0, "\xC3\xA9"}, {XK_KP_7, 0, "7"}, {0x01004E2D, 0, "中"}, {0x0100001B, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VirtualKeyOf(c.keysym), c.vk) << c.keysym;
        EXPECT_EQ(TextOfKeysym(c.keysym), c.text) << c.keysym;
    }
    // Modifier masks and button masks map one by one onto the shift-state flags.
    EXPECT_EQ(ShiftOfState(ShiftMask | ControlMask | Mod1Mask), unsigned(ssShift | ssCtrl | ssAlt));
    EXPECT_EQ(ShiftOfState(Button1Mask | Button2Mask | Button3Mask), unsigned(ssLeft | ssMiddle | ssRight));
}

// ASCII passes unchanged. Chinese gets one leading escape sequence and then two bytes per
// character, and ASCII between Chinese runs stays as it is.
TEST(X11Title, WmNameIsCompoundTextWithChineseAsGb2312) {
    EXPECT_EQ(CompoundTextOf("Toolkit e2e form"), "Toolkit e2e form");
    EXPECT_EQ(CompoundTextOf("修改密码"), "\x1b$)A\xD0\xDE\xB8\xC4\xC3\xDC\xC2\xEB");
    EXPECT_EQ(CompoundTextOf("密码 ok 码"), "\x1b$)A\xC3\xDC\xC2\xEB ok \xC2\xEB");
    // Beyond GB 2312 (a GBK-only character, the euro sign, a character GBK lacks): '?'.
    EXPECT_EQ(CompoundTextOf("丂€😀a"), "???a");
}

// 1000 and then 1400, moving from x 3 to 5, are 400 ms and 2 px apart, so they make a double
// click. 1600 is a third press and starts over at 1. 2101 comes 501 ms after 1600, too late. 2300
// is 5 px away, too far. Button3 at 2400 starts its own count, and 2500 doubles it.
TEST(X11EventTranslator, PressesOfOneButtonWithin500MsAnd4PixelsAreADoubleClickAndTheThirdStartsOver) {
    X11EventTranslator t(kDelete);
    const struct {
        Time time;
        int x;
        unsigned button;
        int clicks;
    } presses[] = {
        {1000, 3, Button1, 1}, {1400, 5, Button1, 2}, {1600, 5, Button1, 1}, {2101, 5, Button1, 1},
        {2300, 10, Button1, 1}, {2400, 10, Button3, 1}, {2500, 10, Button3, 2},
    };
    for (const auto& p : presses) {
        const auto events = Translate(t, Button(ButtonPress, p.button, p.time, p.x));
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].clicks, p.clicks) << p.time;
        EXPECT_EQ((events[0].shift & ssDouble) != 0, p.clicks == 2) << p.time;
    }
}

TEST(X11EventTranslator, ButtonsWheelKeysFocusAndCloseBecomePlatformEvents) {
    X11EventTranslator t(kDelete);
    // X's state field holds what was down before the event, so the translator adds the left button
    // being pressed to the Shift taken from that state.
    auto down = Translate(t, Button(ButtonPress, Button1, 10, 3, 4, ShiftMask));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, Event::Type::MouseDown);
    EXPECT_EQ(down[0].button, MouseButton::Left);
    EXPECT_EQ(down[0].window, 7u);
    EXPECT_EQ((TPoint{down[0].x, down[0].y}), (TPoint{3, 4}));
    EXPECT_EQ((TPoint{down[0].screenX, down[0].screenY}), (TPoint{103, 54}));
    EXPECT_EQ(down[0].shift, unsigned(ssShift | ssLeft));  // the state before the press, and the press
    // The release's state still lists Button1, but the translator removes the button being
    // released.
    auto up = Translate(t, Button(ButtonRelease, Button1, 20, 3, 4, Button1Mask));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, Event::Type::MouseUp);
    EXPECT_EQ(up[0].shift, 0u);  // released: no longer held

    // Buttons 4 and 5 are the wheel: a press gives +1 or -1, and their releases produce nothing.
    auto wheelUp = Translate(t, Button(ButtonPress, Button4, 30));
    auto wheelDown = Translate(t, Button(ButtonPress, Button5, 40));
    ASSERT_EQ(wheelUp.size(), 1u);
    ASSERT_EQ(wheelDown.size(), 1u);
    EXPECT_EQ(wheelUp[0].type, Event::Type::MouseWheel);
    EXPECT_EQ(wheelUp[0].wheelDelta, 1);
    EXPECT_EQ(wheelDown[0].wheelDelta, -1);
    EXPECT_TRUE(Translate(t, Button(ButtonRelease, Button4, 31)).empty());
    EXPECT_TRUE(Translate(t, Button(ButtonPress, 8, 50)).empty());  // a side button: nothing

    XEvent focus{};
    focus.xfocus.type = FocusIn;
    focus.xfocus.window = 7;
    focus.xfocus.mode = NotifyNormal;
    focus.xfocus.detail = NotifyNonlinear;
    // A FocusIn in normal mode becomes Activate for its window.
    auto activated = Translate(t, focus);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0].type, Event::Type::Activate);
    focus.xfocus.mode = NotifyGrab;  // a grab moves no real focus
    EXPECT_TRUE(Translate(t, focus).empty());

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = 7;
    // With format 32, data.l[0] carries the atom; any value other than the one given to the
    // constructor is ignored.
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(kDelete);
    auto closing = Translate(t, close);
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_EQ(closing[0].type, Event::Type::CloseRequest);
    close.xclient.data.l[0] = long(kDelete + 1);
    EXPECT_TRUE(Translate(t, close).empty());
}
