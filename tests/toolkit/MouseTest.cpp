/*
 * Checks the order of mouse notifications the toolkit sends to windowless controls. Spy overrides
 * the mouse hooks, logging each one as name.event, and MouseForm places two spies, A at x 10 and B
 * at x 100, each 40x30 at y 10, on a borderless 200x60 form. Each test queues driver steps with
 * OnNextModal, which run inside the form's modal loop; Then adds a step that runs after the
 * earlier ones. The last step usually sets a modal result to end the loop. The test then compares
 * the whole log.
 */
#include "support/TestDriver.h"
#include "controls/TPanel.h"
#include "toolkit/TApplication.h"
#include "toolkit/TGraphicControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A windowless control that logs what the toolkit tells it.
struct Spy : TGraphicControl {
    // Shared with the form, so both spies write into one ordered log.
    std::vector<std::string>& log;
    Spy(TWinControl& parent, const char* name, int left, std::vector<std::string>& l)
        : TGraphicControl(&parent), log(l) {
        SetName(name);
        SetParent(&parent);
        SetBounds(left, 10, 40, 30);
    }
    void Note(const std::string& what) { log.push_back(Name() + "." + what); }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        // A press carrying ssDouble is logged as down2, so the log tells the second press of a
        // double click apart.
        Note((s & ssDouble) ? "down2" : "down");
        TGraphicControl::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
        Note("up");
        TGraphicControl::MouseUp(b, s, x, y);
    }
    // Only logs, without calling the base class.
    void MouseMove(TShiftState s, int x, int y) override { Note("move"); }
    void Click() override {
        Note("click");
        TGraphicControl::Click();
    }
    // Only logs, without calling the base class.
    void DblClick() override { Note("dblclick"); }
    void MouseEnter() override {
        Note("enter");
        TGraphicControl::MouseEnter();
    }
    void MouseLeave() override {
        Note("leave");
        TGraphicControl::MouseLeave();
    }
};

struct MouseForm : TForm {
    std::vector<std::string> log;
    Spy* a;
    Spy* b;
    MouseForm() : TForm(nullptr) {
        SetBorderStyle(bsNone);
        SetBounds(100, 100, 200, 60);
        a = new Spy(*this, "A", 10, log);
        b = new Spy(*this, "B", 100, log);
    }
};

using Log = std::vector<std::string>;

TEST(Mouse, ClickComesBeforeMouseUpAndADoubleClickFollowsTheClassicSequence) {
    TestDriver driver;
    MouseForm form;
    driver.OnNextModal([&](TCustomForm& f) {
        driver.Click(*form.a);
        driver.DoubleClick(*form.b);
        driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    });
    form.ShowModal();
    // The click is logged before the up; moving to B gives A.leave first; the double click yields
    // down, click, up, dblclick, then the second press as down2 and its up.
    EXPECT_EQ(form.log, (Log{"A.enter", "A.move", "A.down", "A.click", "A.up", "A.leave", "B.enter", "B.move",
                             "B.down", "B.click", "B.up", "B.dblclick", "B.down2", "B.up"}));
}

TEST(Mouse, CaptureSendsMovesAndTheReleaseToThePressedControlWithoutAClick) {
    TestDriver driver;
    MouseForm form;
    driver.OnNextModal([&](TCustomForm& f) {
        // CenterOf gives points in form coordinates; A's center is (30, 25).
        const TPoint a = TestDriver::CenterOf(*form.a), b = TestDriver::CenterOf(*form.b);
        driver.MouseMove(f, a);
        driver.MouseDown(f, a);
        // Passing ssLeft marks the move as a drag with the left button held.
        driver.MouseMove(f, b, ssLeft);
        driver.MouseUp(f, b);
        driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    });
    form.ShowModal();
    // The pointer still enters B while A holds the capture; B sees no button.
    EXPECT_EQ(form.log, (Log{"A.enter", "A.move", "A.down", "A.leave", "B.enter", "A.move", "A.up"}));
}

TEST(Mouse, RightButtonPressesButNeverClicks) {
    TestDriver driver;
    MouseForm form;
    driver.OnNextModal([&](TCustomForm& f) {
        driver.Click(*form.a, platform::MouseButton::Right);
        driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    });
    form.ShowModal();
    // Enter, move, down and up all arrive, but no click follows a right-button release.
    EXPECT_EQ(form.log, (Log{"A.enter", "A.move", "A.down", "A.up"}));
}

TEST(Mouse, DisabledControlStillSeesEnterAndLeaveButItsParentTakesThePress) {
    TestDriver driver;
    MouseForm form;
    form.a->SetEnabled(false);
    bool formDown = false;
    // The point (30, 25) is A's center in form coordinates, so the press goes to the form at the
    // spot where it lands on A.
    form.OnMouseDown = [&](TComponent* sender, TMouseButton, TShiftState, int x, int y) {
        formDown = sender == &form && x == 30 && y == 25;
    };
    driver.OnNextModal([&](TCustomForm& f) {
        driver.Click(*form.a);
        driver.PointerLeaves(f);
        driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    });
    form.ShowModal();
    // The disabled control logs no move, down or up; PointerLeaves makes the pointer leave the
    // form and gives A.leave.
    EXPECT_EQ(form.log, (Log{"A.enter", "A.leave"}));
    EXPECT_TRUE(formDown);
}

TEST(Mouse, ControlFreedByItsOwnClickHandlerIsNotTouchedAfterwards) {
    TestDriver driver;
    MouseForm form;
    form.a->OnClick = [&](TComponent* sender) { delete sender; };
    driver.OnNextModal([&](TCustomForm& f) {
        driver.Click(*form.a);
        driver.Then([&](TCustomForm& f) {
            // Only B remains, and neither hover nor capture still points at the freed A.
            EXPECT_EQ(f.ControlCount(), 1);
            EXPECT_EQ(f.HoverControl(), nullptr);
            EXPECT_EQ(f.CaptureControl(), nullptr);
            f.SetModalResult(mrOk);
        });
    });
    form.ShowModal();
    // No A.up is logged after the click handler deleted A.
    EXPECT_EQ(form.log, (Log{"A.enter", "A.move", "A.down", "A.click"}));
}

TEST(Mouse, HoveredControlSetsTheWindowCursor) {
    TestDriver driver;
    MouseForm form;
    form.b->SetCursor(crHandPoint);
    driver.OnNextModal([&](TCustomForm& f) {
        driver.MouseMove(f, TestDriver::CenterOf(*form.b));
        driver.Then([&](TCustomForm& f) {
            // The static_cast relies on the form's native window being a HeadlessWindow.
            auto* window = static_cast<platform::HeadlessWindow*>(f.NativeWindow());
            EXPECT_EQ(window->Cursor(), platform::CursorKind::HandPoint);
            driver.MouseMove(f, TestDriver::CenterOf(*form.a));
            driver.Then([&, window](TCustomForm& f) {
                EXPECT_EQ(window->Cursor(), platform::CursorKind::Default);
                f.SetModalResult(mrOk);
            });
        });
    });
    form.ShowModal();
}

TEST(Mouse, FormFreedByAnEnterOrLeaveHandlerIsNotTouchedAfterwards) {
    // Runs twice: once freeing the form from A's enter handler, once from A's leave handler, which
    // fires when the pointer moves on to B.
    for (const bool byLeave : {false, true}) {
        SCOPED_TRACE(byLeave ? "leave" : "enter");
        TestDriver driver;
        auto* form = new MouseForm;
        form->b->SetCursor(crHandPoint);
        TNotifyEvent freeForm = [&](TComponent*) { delete form; };
        (byLeave ? form->a->OnMouseLeave : form->a->OnMouseEnter) = freeForm;
        TComponentTracker alive(form);
        // No step sets a modal result; the loop ends because the form is freed during it.
        driver.OnNextModal([&](TCustomForm& f) {
            driver.MouseMove(f, TestDriver::CenterOf(*form->a));
            if (byLeave)
                driver.MouseMove(f, TestDriver::CenterOf(*form->b));
        });
        // The modal loop on the freed form reports mrCancel and leaves no form on the
        // application's modal stack.
        EXPECT_EQ(form->ShowModal(), mrCancel);
        EXPECT_FALSE(alive.Alive());
        EXPECT_TRUE(Application->ModalForms().empty());
    }
}

}
