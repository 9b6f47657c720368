/*
 * Implements TestDriver. The constructor installs a headless platform and hooks Idle into it, so
 * queued steps run while a modal loop waits. Input methods build platform events for the form's
 * window, convert unit points to pixels with the form's scale, and post them to the platform's
 * queue. Lookup helpers throw Exception when there is no form, window, modal form or named
 * control.
 */
#include "support/TestDriver.h"

#include "support/Golden.h"

#include "graphics/DeviceScale.h"

#include "text/Exception.h"
#include "text/SecureWipe.h"
#include "toolkit/FormFrame.h"
#include "toolkit/TApplication.h"

using platform::Event;
using platform::MouseButton;

namespace {

// Gives the shift-state bit of a pressed button; any other button gives 0.
unsigned ButtonState(MouseButton button) {
    switch (button) {
    case MouseButton::Left: return platform::ssLeft;
    case MouseButton::Right: return platform::ssRight;
    case MouseButton::Middle: return platform::ssMiddle;
    default: return 0;
    }
}

const TCustomForm& FormOf(const TControl& control) {
    const TCustomForm* form = control.Form();
    if (!form)
        throw Exception("the control is not on a form");
    return *form;
}

platform::WindowId WindowOf(const TCustomForm& form) {
    if (!form.NativeWindow())
        throw Exception("the form has no window");
    return form.NativeWindow()->Id();
}

// Depth first in control order, so the first match wins; the parent itself is not compared.
TControl* FindIn(TWinControl& parent, const AnsiString& name) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (c->Name() == name)
            return c;
        if (auto* win = dynamic_cast<TWinControl*>(c))
            if (TControl* found = FindIn(*win, name))
                return found;
    }
    return nullptr;
}

}

TestDriver::TestDriver(const TRect& workArea) {
    // The raw pointer is taken before the move, which empties the unique_ptr.
    auto platform = std::make_unique<platform::HeadlessPlatform>(workArea);
    m_platform = platform.get();
    m_platform->SetIdleHook([this] { return Idle(); });
    platform::Install(std::move(platform));
}

void TestDriver::SetDesktopScale(double scale) {
    // The areas are read before the scale changes, then converted from units to pixels at the new
    // scale.
    const TRect workArea = m_platform->WorkArea(), screen = m_platform->ScreenArea();
    m_platform->SetScale(scale);
    m_platform->SetWorkArea(DeviceScale::BoundsToPixels(workArea, scale));
    m_platform->SetScreenArea(DeviceScale::BoundsToPixels(screen, scale));
}

TestDriver::~TestDriver() {
    // Windows of forms still alive keep working after the switch; they just go nowhere.
    m_platform->SetIdleHook(nullptr);
    platform::Install(nullptr);
}

void TestDriver::OnNextModal(Step step) {
    m_steps.push_back({std::move(step), true});
}

void TestDriver::Then(Step step) {
    m_steps.push_back({std::move(step), false});
}

// Returns true only when a step ran; with no steps or no modal form it leaves the wait to the
// loop.
bool TestDriver::Idle() {
    if (m_steps.empty() || Application->ModalForms().empty())
        return false;
    const std::uint64_t serial = Application->ModalSerial();
    // A NewModal step waits for a serial above the one seen when the last step ran. With the last
    // step at 3, it stays queued while the serial is still 3 and runs once a new modal form makes
    // it 4.
    if (m_steps.front().NewModal && serial <= m_lastSerial)
        return false;
    // The step is popped before it runs, so a modal loop it opens, which calls Idle again, moves
    // on to the next step instead of repeating this one.
    Step step = std::move(m_steps.front().Run);
    m_steps.pop_front();
    m_lastSerial = serial;
    // back() is the innermost modal form.
    step(*Application->ModalForms().back());
    // A step that only changed state still wakes the loop, which then sees the change.
    m_platform->PostEvent(Event{});
    return true;
}

TCustomForm& TestDriver::ModalForm() {
    if (Application->ModalForms().empty())
        throw Exception("no modal form is shown");
    return *Application->ModalForms().back();
}

TControl& TestDriver::Find(TCustomForm& form, const AnsiString& name) {
    if (TControl* c = FindIn(form, name))
        return *c;
    throw Exception("no control named " + name + " on the form");
}

// Keys go to the active window, or else to the modal form's window, or 0 when it has none.
platform::WindowId TestDriver::KeyWindow() const {
    if (m_platform->ActiveWindow())
        return m_platform->ActiveWindow();
    const TCustomForm& form = ModalForm();
    return form.NativeWindow() ? form.NativeWindow()->Id() : 0;
}

void TestDriver::Type(const std::string& utf8) {
    Event e;
    e.type = Event::Type::TextInput;
    e.window = KeyWindow();
    e.text = utf8;
    m_platform->PostEvent(e);
    // The text may be a password that a test looks for in memory afterwards.
    SecureWipe(e.text);
}

void TestDriver::PostKey(Event::Type type, int key, unsigned shift) {
    Event e;
    e.type = type;
    e.window = KeyWindow();
    e.key = key;
    e.shift = shift;
    m_platform->PostEvent(e);
}

void TestDriver::KeyDown(int key, unsigned shift) {
    PostKey(Event::Type::KeyDown, key, shift);
}

void TestDriver::KeyUp(int key, unsigned shift) {
    PostKey(Event::Type::KeyUp, key, shift);
}

void TestDriver::PressKey(int key, unsigned shift) {
    KeyDown(key, shift);
    KeyUp(key, shift);
}

// Converts unit coordinates to pixels at the form's scale.
Event TestDriver::MouseEvent(Event::Type type, const TCustomForm& form, TPoint point, MouseButton button) const {
    Event e;
    e.type = type;
    e.window = WindowOf(form);
    e.x = DeviceScale::ToPixels(point.X, form.Scale());
    e.y = DeviceScale::ToPixels(point.Y, form.Scale());
    e.button = button;
    return e;
}

void TestDriver::MouseMove(const TCustomForm& form, TPoint point, unsigned shift) {
    Event e = MouseEvent(Event::Type::MouseMove, form, point, MouseButton::None);
    e.shift = shift;
    m_platform->PostEvent(e);
}

void TestDriver::MouseDown(const TCustomForm& form, TPoint point, MouseButton button, int clicks) {
    Event e = MouseEvent(Event::Type::MouseDown, form, point, button);
    // The pressed button's bit goes into shift, as with a button held down.
    e.shift = ButtonState(button);
    e.clicks = clicks;
    m_platform->PostEvent(e);
}

void TestDriver::MouseUp(const TCustomForm& form, TPoint point, MouseButton button) {
    m_platform->PostEvent(MouseEvent(Event::Type::MouseUp, form, point, button));
}

void TestDriver::Wheel(const TCustomForm& form, TPoint point, int delta) {
    Event e = MouseEvent(Event::Type::MouseWheel, form, point, MouseButton::None);
    e.wheelDelta = delta;
    m_platform->PostEvent(e);
}

void TestDriver::ClickAt(const TCustomForm& form, TPoint point, MouseButton button) {
    // Moving first lets the form see the pointer arrive before the press.
    MouseMove(form, point);
    MouseDown(form, point, button);
    MouseUp(form, point, button);
}

TPoint TestDriver::CenterOf(const TControl& control) {
    const TCustomForm& form = FormOf(control);
    // The control's centre in screen coordinates, minus the form's origin; for a 40×20 control the
    // client point is (20,10).
    const TPoint screen = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
    return {screen.X - form.Left(), screen.Y - form.Top()};
}

void TestDriver::Click(const TControl& control, MouseButton button) {
    ClickAt(FormOf(control), CenterOf(control), button);
}

void TestDriver::DoubleClick(const TControl& control) {
    const TCustomForm& form = FormOf(control);
    const TPoint p = CenterOf(control);
    MouseMove(form, p);
    MouseDown(form, p, MouseButton::Left, 1);
    MouseUp(form, p, MouseButton::Left);
    // Only the second press carries clicks = 2, as a real double click reports.
    MouseDown(form, p, MouseButton::Left, 2);
    MouseUp(form, p, MouseButton::Left);
}

void TestDriver::Drag(const TCustomForm& form, TPoint from, TPoint to, MouseButton button) {
    const TRect bounds = form.BoundsRect();
    // The end points are held in screen coordinates, so later moves follow the pointer even if the
    // form moves under it.
    const TPoint start{bounds.Left + from.X, bounds.Top + from.Y};
    const TPoint end{bounds.Left + to.X, bounds.Top + to.Y};
    MouseMove(form, from);
    MouseDown(form, from, button);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        // Steps 1 to 3 are moves and step 4 is the release. From screen x 100 to 140 the pointer
        // goes 110, 120, 130, then releases at 140, using integer division.
        Event e = MouseEvent(i < kSteps ? Event::Type::MouseMove : Event::Type::MouseUp, form, {}, MouseButton::None);
        e.screenX = DeviceScale::ToPixels(start.X + (end.X - start.X) * i / kSteps, form.Scale());
        e.screenY = DeviceScale::ToPixels(start.Y + (end.Y - start.Y) * i / kSteps, form.Scale());
        e.shift = ButtonState(button);
        // The release names the button and clears shift, since no button stays held.
        if (i == kSteps) {
            e.button = button;
            e.shift = 0;
        }
        m_platform->PostMouseAtScreen(e);
    }
}

void TestDriver::PointerLeaves(const TCustomForm& form) {
    Event e;
    e.type = Event::Type::MouseLeave;
    e.window = WindowOf(form);
    m_platform->PostEvent(e);
}

void TestDriver::ClickCloseBox(const TCustomForm& form) {
    // Uses the same rectangle the frame draws for this border style and width, and clicks its
    // centre.
    const TRect box = FormFrame::CloseBoxRect(form.BorderStyle(), form.Width());
    if (box.IsEmpty())
        throw Exception("the form draws no close box");
    ClickAt(form, {box.Left + box.Width() / 2, box.Top + box.Height() / 2});
}

void TestDriver::RequestClose(const TCustomForm& form) {
    Event e;
    e.type = Event::Type::CloseRequest;
    e.window = WindowOf(form);
    m_platform->PostEvent(e);
}

const TBitmap& TestDriver::WindowImage(const TCustomForm& form) {
    // Only a headless window keeps a drawn image to read back.
    auto* window = dynamic_cast<const platform::HeadlessWindow*>(form.NativeWindow());
    if (!window)
        throw Exception("the form has no headless window");
    return window->Image();
}

void TestDriver::Snapshot(const TCustomForm& form, const std::string& pngPath) {
    WindowImage(form).SaveToPngFile(pngPath);
}

std::string TestDriver::CompareGolden(const TCustomForm& form, const std::string& name) {
    // The :: calls the free CompareGolden in Golden.h, not this member.
    return ::CompareGolden(WindowImage(form), name);
}
