#pragma once
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessWindow.h"
#include "toolkit/TCustomForm.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

// Drives the toolkit on the headless platform. Construction installs a fresh headless desktop;
// destruction goes back to the default platform.
//
// Scripted steps run whenever a modal loop waits with nothing queued: OnNextModal steps wait for
// a modal loop that started after the previous step ran and get its form; Then steps run at the
// next wait whatever form is modal. A loop that waits with no step left (or whose next step
// expects a new modal form that has not appeared) fails the test with an Exception.
class TestDriver {
public:
    explicit TestDriver(const TRect& workArea = {0, 0, 1366, 728});
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    platform::HeadlessPlatform& Platform() { return *m_platform; }
    // Makes the desktop `scale` pixels per unit with the same work area and screen in units, as a
    // denser screen of the same size would be; windows made afterwards take the scale.
    void SetDesktopScale(double scale);

    using Step = std::function<void(TCustomForm& form)>;
    void OnNextModal(Step step);
    void Then(Step step);
    bool StepsLeft() const { return !m_steps.empty(); }

    // The control named `name` on `form`, searched through all its children. Throws Exception
    // when there is none.
    static TControl& Find(TCustomForm& form, const AnsiString& name);
    // The innermost modal form; throws Exception when no form is modal.
    static TCustomForm& ModalForm();

    // Input, queued for the modal loop. Points are in the form window's coordinates, in units; the
    // pointer lands on the first pixel of that unit at the desktop's scale.
    void Type(const std::string& utf8);
    void PressKey(int key, unsigned shift = 0);
    void KeyDown(int key, unsigned shift = 0);
    void KeyUp(int key, unsigned shift = 0);
    void Click(const TControl& control, platform::MouseButton button = platform::MouseButton::Left);
    void Click(const AnsiString& name) { Click(Find(ModalForm(), name)); }
    void ClickAt(const TCustomForm& form, TPoint point, platform::MouseButton button = platform::MouseButton::Left);
    void DoubleClick(const TControl& control);
    void MouseDown(const TCustomForm& form, TPoint point, platform::MouseButton button = platform::MouseButton::Left,
                   int clicks = 1);
    void MouseUp(const TCustomForm& form, TPoint point, platform::MouseButton button = platform::MouseButton::Left);
    void MouseMove(const TCustomForm& form, TPoint point, unsigned shift = 0);
    void Wheel(const TCustomForm& form, TPoint point, int delta);
    // Press at `from`, move in a few steps to `to` (screen coordinates follow the pointer even
    // when the window moves under it), release.
    void Drag(const TCustomForm& form, TPoint from, TPoint to, platform::MouseButton button = platform::MouseButton::Left);
    void PointerLeaves(const TCustomForm& form);
    // A click on the close box the form's frame draws.
    void ClickCloseBox(const TCustomForm& form);
    // The window manager's close request.
    void RequestClose(const TCustomForm& form);

    // The centre of a control in its form window's coordinates.
    static TPoint CenterOf(const TControl& control);
    // What the form's window shows now.
    static const TBitmap& WindowImage(const TCustomForm& form);
    static void Snapshot(const TCustomForm& form, const std::string& pngPath);
    // Compares the form window's image with tests/golden/<name>.png, pixel for pixel; with
    // PE_UPDATE_GOLDEN=1 in the environment it writes the golden instead. Returns an empty
    // string on a match, else what differs.
    static std::string CompareGolden(const TCustomForm& form, const std::string& name);

private:
    struct TPending {
        Step Run;
        bool NewModal;
    };
    bool Idle();
    void PostKey(platform::Event::Type type, int key, unsigned shift);
    platform::Event MouseEvent(platform::Event::Type type, const TCustomForm& form, TPoint point,
                               platform::MouseButton button) const;
    platform::WindowId KeyWindow() const;

    platform::HeadlessPlatform* m_platform;
    std::deque<TPending> m_steps;
    std::uint64_t m_lastSerial = 0;
};
