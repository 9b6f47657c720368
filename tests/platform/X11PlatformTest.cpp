// Runs on a private X server with a window manager (scripts/with-display): real windows, real
// input through xdotool, pixels read back from the screen.
// Before Xlib, whose None and Bool macros break GoogleTest's headers.
#include <gtest/gtest.h>

#include "graphics/TBitmap.h"
#include "platform/x11/X11Platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace {

using platform::Event;
using Clock = std::chrono::steady_clock;

// Polls until an event of this type arrives for the window, or gives up.
std::optional<Event> NextEvent(platform::Platform& p, Event::Type type, platform::WindowId window,
                               std::chrono::milliseconds patience = std::chrono::seconds(5)) {
    const auto deadline = Clock::now() + patience;
    while (Clock::now() < deadline) {
        Event e;
        while (p.PollEvent(e))
            if (e.type == type && e.window == window)
                return e;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

void Shell(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The screen's pixel as "#RRGGBB", read by ImageMagick from the root window.
std::string ScreenPixel(int x, int y) {
    const std::string out = Output("import -window root -crop 1x1+" + std::to_string(x) + "+" +
                                   std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
    const auto hash = out.find('#', out.find("0,0:"));
    return hash == std::string::npos ? out : out.substr(hash, 7);
}

// The string property of a window, as another client reads it.
std::string Property(Display* display, ::Window window, const char* name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    // Xlib hands 32-bit items over as longs.
    const std::size_t itemSize = format == 32 ? sizeof(long) : std::size_t(format / 8);
    std::string value = data ? std::string(reinterpret_cast<char*>(data), count * itemSize) : "";
    if (data)
        XFree(data);
    return value;
}

std::vector<Atom> Atoms(Display* display, ::Window window, const char* name) {
    const std::string raw = Property(display, window, name);
    std::vector<Atom> atoms(raw.size() / sizeof(long));
    for (std::size_t i = 0; i < atoms.size(); ++i)
        atoms[i] = Atom(reinterpret_cast<const long*>(raw.data())[i]);
    return atoms;
}

class X11PlatformTest : public testing::Test {
protected:
    platform::X11Platform x11;
};

}

TEST_F(X11PlatformTest, AWindowShowsWhatIsPresentedAndReportsClicksAndTyping) {
    platform::Platform& p = x11;
    EXPECT_EQ(p.ScreenArea(), Bounds(0, 0, 1366, 768));
    const TRect work = p.WorkArea();
    EXPECT_FALSE(work.IsEmpty());
    EXPECT_EQ(work.Intersect(p.ScreenArea()), work);
    auto w = p.NewWindow(platform::WindowKind::TopLevel, 0);
    w->SetTitle("修改密码");
    w->SetBounds(Bounds(200, 150, 415, 350));
    w->Show();
    ASSERT_TRUE(NextEvent(p, Event::Type::Activate, w->Id()));
    EXPECT_TRUE(w->Visible());
    EXPECT_EQ(w->Bounds(), Bounds(200, 150, 415, 350));
    EXPECT_EQ(Output("xdotool getwindowname " + std::to_string(w->Handle())), "修改密码\n");
    {
        // As another client sees the window, with no locale set.
        Display* other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(Property(other, w->Handle(), "WM_NAME"), "\x1b$)A\xD0\xDE\xB8\xC4\xC3\xDC\xC2\xEB");
        EXPECT_EQ(Property(other, w->Handle(), "_NET_WM_NAME"), "修改密码");
        EXPECT_EQ(Property(other, w->Handle(), "WM_CLASS"), std::string("passwordedit\0Passwordedit\0", 26));
        EXPECT_EQ(Atoms(other, w->Handle(), "_NET_WM_WINDOW_TYPE"),
                  std::vector<Atom>{XInternAtom(other, "_NET_WM_WINDOW_TYPE_DIALOG", False)});
        EXPECT_EQ(Atoms(other, w->Handle(), "_NET_WM_PID"), std::vector<Atom>{Atom(getpid())});
        XCloseDisplay(other);
    }

    TBitmap image(415, 350, clRed);
    w->Present(image);
    EXPECT_EQ(ScreenPixel(200, 150), "#FF0000");
    EXPECT_EQ(ScreenPixel(614, 499), "#FF0000");
    EXPECT_EQ(ScreenPixel(615, 499), "#000000");  // the root window beside it
    TRect dirty = Bounds(10, 10, 5, 5);
    image.SetPixel(12, 12, clBlue);
    image.SetPixel(300, 300, clBlue);  // outside the dirty area: not transferred
    w->Present(image, &dirty);
    EXPECT_EQ(ScreenPixel(212, 162), "#0000FF");
    EXPECT_EQ(ScreenPixel(500, 450), "#FF0000");

    // A frame painted straight into the window's shared memory is presented from there.
    ASSERT_NE(w->FrameMemory(), nullptr);
    {
        TBitmap frame(415, 350, clNavy, w->FrameMemory());
        w->Present(frame);
        EXPECT_EQ(ScreenPixel(200, 150), "#000080");
        frame.SetPixel(12, 12, clBlue);
        frame.SetPixel(300, 300, clBlue);
        w->Present(frame, &dirty);
        EXPECT_EQ(ScreenPixel(212, 162), "#0000FF");
        EXPECT_EQ(ScreenPixel(500, 450), "#000080");
        // A resized frame moves to a new segment with its pixels.
        frame.SetSize(415, 351, clRed);
        w->Present(frame);
        EXPECT_EQ(ScreenPixel(212, 162), "#0000FF");
        EXPECT_EQ(ScreenPixel(500, 450), "#0000FF");
    }
    w->Present(image);

    // Moving is ours: the window goes where it is put, with or without a window manager.
    w->SetBounds(Bounds(300, 200, 415, 350));
    EXPECT_EQ(w->Bounds(), Bounds(300, 200, 415, 350));
    w->SetBounds(Bounds(200, 150, 415, 350));
    EXPECT_EQ(w->Bounds(), Bounds(200, 150, 415, 350));
    w->Present(image);
    EXPECT_EQ(ScreenPixel(200, 150), "#FF0000");

    // A popup shows above the form without taking its focus.
    auto popup = p.NewWindow(platform::WindowKind::Popup, 0);
    popup->SetBounds(Bounds(250, 400, 100, 50));
    popup->Show();
    popup->Present(TBitmap(100, 50, clBlue));
    EXPECT_EQ(ScreenPixel(260, 410), "#0000FF");
    EXPECT_FALSE(NextEvent(p, Event::Type::Deactivate, w->Id(), std::chrono::milliseconds(300)));
    popup.reset();

    Shell("xdotool mousemove 250 200 click 1");
    auto down = NextEvent(p, Event::Type::MouseDown, w->Id());
    ASSERT_TRUE(down);
    EXPECT_EQ(down->button, platform::MouseButton::Left);
    EXPECT_EQ((TPoint{down->x, down->y}), (TPoint{50, 50}));
    EXPECT_EQ((TPoint{down->screenX, down->screenY}), (TPoint{250, 200}));
    EXPECT_EQ(down->shift & platform::ssLeft, unsigned(platform::ssLeft));
    ASSERT_TRUE(NextEvent(p, Event::Type::MouseUp, w->Id()));
    EXPECT_EQ(p.CursorPos(), (TPoint{250, 200}));

    w->StartTextInput(Bounds(10, 10, 1, 14), true);
    Shell("xdotool type 'a!'");
    auto first = NextEvent(p, Event::Type::TextInput, w->Id());
    auto second = NextEvent(p, Event::Type::TextInput, w->Id());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->text + second->text, "a!");
    w->StopTextInput();
    Shell("xdotool key Return");
    auto key = NextEvent(p, Event::Type::KeyDown, w->Id());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key, platform::VK_RETURN);
    // Text input was stopped: the key gives no text.
    EXPECT_FALSE(NextEvent(p, Event::Type::TextInput, w->Id(), std::chrono::milliseconds(300)));
}

TEST(X11Platform, AFrameInAWindowsMemoryOutlivesTheConnection) {
    auto x11 = std::make_unique<platform::X11Platform>();
    auto w = x11->NewWindow(platform::WindowKind::TopLevel, 0);
    w->SetBounds(Bounds(10, 10, 40, 30));
    w->Show();
    auto frame = std::make_unique<TBitmap>(40, 30, clRed, w->FrameMemory());
    w->Present(*frame);
    x11.reset();
    // The connection is gone: the frame's pixels stay readable, presents do nothing.
    EXPECT_EQ(frame->GetPixel(39, 29), clRed);
    w->Present(*frame);
    frame.reset();
    w.reset();
}

TEST_F(X11PlatformTest, TheHostWindowOwnsOursKeepsItsInputAndIsMinimised) {
    // The host as a plain Xlib program: its own connection, its own event selection.
    Display* host = XOpenDisplay(nullptr);
    ASSERT_NE(host, nullptr);
    ::Window hostWindow = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 300, 200, 0,
                                              0, WhitePixel(host, DefaultScreen(host)));
    XSelectInput(host, hostWindow, ButtonPressMask | StructureNotifyMask);
    XMapWindow(host, hostWindow);
    XEvent xe;
    XWindowEvent(host, hostWindow, StructureNotifyMask, &xe);
    while (xe.type != MapNotify)
        XWindowEvent(host, hostWindow, StructureNotifyMask, &xe);

    platform::Platform& p = x11;
    auto dialog = p.NewWindow(platform::WindowKind::TopLevel, hostWindow);
    auto again = p.NewWindow(platform::WindowKind::TopLevel, hostWindow);
    XSync(x11.Connection(), False);  // our requests reach the server before the host's questions
    ::Window transientFor = 0;
    ASSERT_TRUE(XGetTransientForHint(host, dialog->Handle(), &transientFor));
    EXPECT_EQ(transientFor, hostWindow);
    ASSERT_TRUE(XGetTransientForHint(host, again->Handle(), &transientFor));
    EXPECT_EQ(transientFor, hostWindow);
    const std::vector<Atom> state = Atoms(host, dialog->Handle(), "_NET_WM_STATE");
    EXPECT_NE(std::find(state.begin(), state.end(), XInternAtom(host, "_NET_WM_STATE_MODAL", False)), state.end());

    // After we adopted it, the host still gets its own clicks.
    XWindowAttributes attributes;
    XGetWindowAttributes(host, hostWindow, &attributes);
    ::Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(host, hostWindow, attributes.root, 10, 10, &x, &y, &child);
    Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    bool pressed = false;
    for (auto deadline = Clock::now() + std::chrono::seconds(5); !pressed && Clock::now() < deadline;) {
        while (!pressed && XCheckWindowEvent(host, hostWindow, ButtonPressMask, &xe))
            pressed = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(pressed);

    p.MinimizeApplication(hostWindow);
    bool unmapped = false;
    for (auto deadline = Clock::now() + std::chrono::seconds(5); !unmapped && Clock::now() < deadline;) {
        while (!unmapped && XCheckWindowEvent(host, hostWindow, StructureNotifyMask, &xe))
            unmapped = xe.type == UnmapNotify;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(unmapped);

    // The host's window is gone: a stale handle must not bring the host process down.
    XDestroyWindow(host, hostWindow);
    XSync(host, False);
    auto orphan = p.NewWindow(platform::WindowKind::TopLevel, hostWindow);
    orphan->SetBounds(Bounds(10, 10, 50, 40));
    orphan->Show();
    orphan->SetCursor(platform::CursorKind::HandPoint);
    dialog->SetCursor(platform::CursorKind::IBeam);
    orphan->Present(TBitmap(50, 40, clRed));
    p.MinimizeApplication(hostWindow);
    EXPECT_TRUE(NextEvent(p, Event::Type::Activate, orphan->Id()));
    XCloseDisplay(host);
}
