/*
 * Drives forms through the headless platform with TestDriver. OnNextModal queues a step that runs
 * when the next modal loop starts, and Then queues a step that runs later inside the current loop.
 * Steps click, type and press keys as a user would, or end the loop by setting a modal result,
 * closing or hiding the form. A loop with no queued step left throws Exception. SmallForm and Add
 * build the forms, and CompareGolden checks their drawing against stored images.
 */
#include "platform/headless/HeadlessWindow.h"
#include "controls/StandardControls.h"
#include "controls/TButton.h"
#include "controls/TEdit.h"
#include "controls/TErrorBox.h"
#include "controls/TLabel.h"
#include "controls/TPanel.h"
#include "support/TestDriver.h"
#include "toolkit/TApplication.h"
#include "toolkit/TScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Makes the new control owned by the parent's form, or by the parent itself when it is on no form,
// so that an owner frees it and can find it by name. It then gives the control its name, parent
// and position.
template <typename T>
T* Add(TWinControl& parent, const char* name, int left, int top) {
    T* c = new T(parent.Form() ? static_cast<TComponent*>(parent.Form()) : &parent);
    c->SetName(name);
    c->SetParent(&parent);
    c->SetLeft(left);
    c->SetTop(top);
    return c;
}

// A tool window with two edits and a button, 200 x 120 client pixels.
struct SmallForm : TForm {
    TEdit* first;
    TEdit* second;
    TButton* ok;
    SmallForm() : TForm(nullptr) {
        SetBorderStyle(bsToolWindow);
        SetCaption("Small form");
        SetClientWidth(200);
        SetClientHeight(120);
        first = Add<TEdit>(*this, "First", 10, 10);
        second = Add<TEdit>(*this, "Second", 10, 40);
        ok = Add<TButton>(*this, "Ok", 10, 80);
        ok->SetCaption("OK");
        // Clicking Ok sets mrOk on the form, which ends its modal loop with that result.
        ok->SetModalResult(mrOk);
    }
};

TEST(Form, ShowModalFocusesTheFirstControlAndEndsWithTheClickedButtonsResult) {
    TestDriver driver;
    SmallForm form;
    // By the time this step runs, the first edit holds the focus and the native window has the
    // form's bounds.
    driver.OnNextModal([&](TCustomForm& f) {
        EXPECT_EQ(&f, &form);
        EXPECT_TRUE(form.first->Focused());
        EXPECT_EQ(form.NativeWindow()->Bounds(), form.BoundsRect());
        driver.Click("Ok");
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // Once the loop ends, the native window is hidden and no form is left on the modal stack.
    EXPECT_FALSE(form.NativeWindow()->Visible());
    EXPECT_TRUE(Application->ModalForms().empty());
}

TEST(Form, CloseBoxCloseAndCloseRequestAllEndAModalFormWithCancel) {
    // way 0, 1 and 2 are the three ways of closing named in the test, each with its own driver and
    // form.
    for (int way = 0; way < 3; ++way) {
        TestDriver driver;
        SmallForm form;
        driver.OnNextModal([&](TCustomForm& f) {
            if (way == 0)
                driver.ClickCloseBox(f);
            else if (way == 1)
                f.Close();
            else
                driver.RequestClose(f);
        });
        EXPECT_EQ(form.ShowModal(), mrCancel) << way;
    }
}

TEST(Form, OnCloseWithCaNoneKeepsTheFormOpen) {
    TestDriver driver;
    SmallForm form;
    int asked = 0;
    // The first close is refused with caNone. asked ends at 2, so OnClose also runs when Ok's
    // modal result ends the loop, and that time it lets the form close.
    form.OnClose = [&](TComponent*, TCloseAction& action) {
        if (++asked == 1)
            action = caNone;
    };
    driver.OnNextModal([&](TCustomForm& f) {
        driver.ClickCloseBox(f);
        driver.Then([&](TCustomForm& f) {
            // The refused close leaves no modal result behind.
            EXPECT_EQ(f.ModalResult(), mrNone);
            driver.Click("Ok");
        });
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(asked, 2);
}

TEST(Form, NestedModalFormRefusesInputToTheOuterOneAndGivesTheFocusBack) {
    TestDriver driver;
    SmallForm outer;
    SmallForm inner;
    std::vector<std::string> log;
    outer.first->OnExit = [&](TComponent*) { log.push_back("exit"); };
    // With mrNone, clicking outer's Ok only runs OnClick. The handler opens inner and sets mrYes
    // itself.
    outer.ok->SetModalResult(mrNone);
    outer.ok->OnClick = [&](TComponent*) {
        // As an image button does before its handler: nobody keeps the focus.
        outer.SetActiveControl(nullptr);
        // inner ends through its close box, so ShowModal returns mrCancel, which the log shows as
        // 2.
        log.push_back("inner " + std::to_string(inner.ShowModal()));
        // After inner closes, outer's first edit must hold the focus again, although the handler
        // had cleared the active control.
        log.push_back(outer.first->Focused() ? "first focused" : "first not focused");
        outer.SetModalResult(mrYes);
    };
    driver.OnNextModal([&](TCustomForm& f) {
        EXPECT_EQ(&f, &outer);
        driver.Click("Ok");
    });
    driver.OnNextModal([&](TCustomForm& f) {
        EXPECT_EQ(&f, &inner);
        EXPECT_EQ(Application->ModalForms().size(), 2u);
        // Input meant for the outer form goes nowhere while the inner one is modal.
        driver.ClickAt(outer, TestDriver::CenterOf(*outer.ok));
        driver.RequestClose(outer);
        driver.Then([&](TCustomForm& f) {
            EXPECT_EQ(&f, &inner);
            EXPECT_EQ(outer.ModalResult(), mrNone);
            driver.ClickCloseBox(f);
        });
    });
    EXPECT_EQ(outer.ShowModal(), mrYes);
    EXPECT_EQ(log, (std::vector<std::string>{"exit", "inner 2", "first focused"}));
}

TEST(Form, AModalFormIsOwnedByTheFormUnderItWhichIsDisabledUntilItCloses) {
    TestDriver driver;
    SmallForm outer;
    SmallForm inner;
    // Gets the headless window behind a form, to read its owner, enabled state and id.
    auto window = [](const TCustomForm& f) { return static_cast<platform::HeadlessWindow*>(f.NativeWindow()); };
    outer.ok->SetModalResult(mrNone);
    outer.ok->OnClick = [&](TComponent*) {
        inner.ShowModal();
        // Once inner's loop has ended, outer is enabled and active again.
        EXPECT_TRUE(window(outer)->Enabled());
        EXPECT_EQ(driver.Platform().ActiveWindow(), window(outer)->Id());
        EXPECT_TRUE(outer.Active());
        outer.SetModalResult(mrOk);
    };
    driver.OnNextModal([&](TCustomForm&) { driver.Click("Ok"); });
    driver.OnNextModal([&](TCustomForm& f) {
        // inner's window is owned by outer's, outer's has no owner (0), and outer stays disabled
        // while inner is modal.
        EXPECT_EQ(window(inner)->Owner(), window(outer)->Handle());
        EXPECT_EQ(window(outer)->Owner(), 0u);
        EXPECT_FALSE(window(outer)->Enabled());
        EXPECT_TRUE(window(inner)->Enabled());
        // A click on the disabled form brings the modal one forward instead, and the next key
        // goes to it.
        driver.Platform().ActivateWindow(window(outer)->Id());
        driver.ClickAt(outer, TestDriver::CenterOf(*outer.second));
        driver.Then([&](TCustomForm& f) {
            EXPECT_EQ(driver.Platform().ActiveWindow(), window(inner)->Id());
            EXPECT_TRUE(inner.Active());
            EXPECT_FALSE(outer.Active());
            EXPECT_TRUE(inner.first->Focused());
            // "x" goes to inner's first edit, two tabs reach its Ok, and Return then ends inner.
            // outer's second edit receives nothing.
            driver.Type("x");
            driver.PressKey(VK_TAB);
            driver.PressKey(VK_TAB);
            driver.PressKey(VK_RETURN);
        });
    });
    EXPECT_EQ(outer.ShowModal(), mrOk);
    EXPECT_EQ(inner.first->Text(), "x");
    EXPECT_EQ(outer.second->Text(), "");
}

TEST(Form, FreeingThePanelThatHoldsTheFocusLetsGoOfTheFocusAndTheTextInput) {
    TestDriver driver;
    SmallForm form;
    auto* panel = Add<TPanel>(form, "Holder", 100, 10);
    auto* inner = Add<TEdit>(*panel, "Inner", 5, 5);
    driver.OnNextModal([&](TCustomForm& f) {
        // Clicking the nested edit makes it the active control and starts text input on the
        // window.
        driver.Click(*inner);
        driver.Then([&](TCustomForm& f) {
            auto* window = static_cast<platform::HeadlessWindow*>(f.NativeWindow());
            ASSERT_EQ(f.ActiveControl(), inner);
            ASSERT_TRUE(window->TextInputActive());
            // Deleting the panel frees the edit inside it. The form must drop its active and hover
            // references and stop text input, so the typed "x" lands nowhere and Tab starts again
            // at the first control.
            delete panel;
            EXPECT_EQ(f.ActiveControl(), nullptr);
            EXPECT_EQ(f.HoverControl(), nullptr);
            EXPECT_FALSE(window->TextInputActive());
            driver.Type("x");
            driver.PressKey(VK_TAB);
            driver.Then([&](TCustomForm& f) {
                EXPECT_EQ(f.ActiveControl(), form.first);
                EXPECT_EQ(form.first->Text(), "");
                f.SetModalResult(mrOk);
            });
        });
    });
    form.ShowModal();
}

// A panel moved with its children between forms paints, focuses and hides on the form it is on.
TEST(Form, ControlsMovedToAnotherFormWorkOnTheirNewForm) {
    TestDriver driver;
    SmallForm from, to;
    auto* panel = Add<TPanel>(from, "Panel", 100, 10);
    auto* inner = Add<TEdit>(*panel, "Inner", 2, 2);
    EXPECT_EQ(inner->Form(), &from);
    // A control's form comes from its parent chain, so moving the panel moves inner to the new
    // form as well.
    panel->SetParent(&to);
    EXPECT_EQ(panel->Form(), &to);
    EXPECT_EQ(inner->Form(), &to);
    to.Show();
    inner->SetFocus();
    EXPECT_EQ(to.ActiveControl(), inner);
    EXPECT_EQ(from.ActiveControl(), nullptr);
    // Hiding the panel takes the focus from its hidden child.
    panel->Hide();
    EXPECT_EQ(to.ActiveControl(), nullptr);
    panel->SetParent(nullptr);
    EXPECT_EQ(inner->Form(), nullptr);
    // With no parent, inner is on no form, and SetFocus throws.
    EXPECT_THROW(inner->SetFocus(), Exception);
    delete panel;
    to.Hide();
}

TEST(Form, TabAndShiftTabFollowTheTabOrderAndSkipWhatCannotTakeTheFocus) {
    TestDriver driver;
    SmallForm form;
    auto* hidden = Add<TEdit>(form, "Hidden", 100, 10);
    hidden->Hide();
    auto* disabled = Add<TEdit>(form, "Disabled", 100, 40);
    disabled->SetEnabled(false);
    // Tab order 0 puts second before first, so tabbing goes Second, First, Ok. The hidden and
    // disabled edits are never visited.
    form.second->SetTabOrder(0);   // second, first, ok
    std::vector<std::string> focus;
    driver.OnNextModal([&](TCustomForm& f) { focus.push_back(f.ActiveControl()->Name()); });
    for (int press = 0; press < 4; ++press) {
        // Presses 0-2 are Tab and press 3 is Shift+Tab. From Ok, Tab wraps round to Second and
        // Shift+Tab goes back to Ok. press is captured by value because the step runs after the
        // loop has moved on.
        driver.Then([&, press](TCustomForm&) { driver.PressKey(VK_TAB, press == 3 ? unsigned(ssShift) : 0u); });
        driver.Then([&](TCustomForm& f) { focus.push_back(f.ActiveControl()->Name()); });
    }
    driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    form.ShowModal();
    EXPECT_EQ(focus, (std::vector<std::string>{"Second", "First", "Ok", "Second", "Ok"}));
}

TEST(Form, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
    TestDriver driver;
    SmallForm form;
    form.SetKeyPreview(true);
    std::vector<std::string> log;
    // With KeyPreview on, the form's OnKeyDown runs before the edit's. Setting key to 0 swallows
    // Return, so the edit logs only End, code 35.
    form.OnKeyDown = [&](TComponent* sender, WORD& key, TShiftState) {
        log.push_back(sender == &form ? "form" : "?");
        if (key == VK_RETURN)
            key = 0;
    };
    form.first->OnKeyDown = [&](TComponent*, WORD& key, TShiftState) { log.push_back("edit " + std::to_string(key)); };
    driver.OnNextModal([&](TCustomForm& f) {
        driver.PressKey(VK_RETURN);
        driver.PressKey(VK_END);
        driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    });
    form.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"form", "form", "edit 35"}));
}

// Each single-byte character, the euro sign 0x80 included, is one key press; a double-byte
// character passes untouched and never takes the next byte with it.
TEST(Form, KeyPreviewSeesEachTypedCharacterBeforeTheEdit) {
    TestDriver driver;
    SmallForm form;
    form.SetKeyPreview(true);
    std::string formSaw, editSaw;
    // The form sees each single-byte key first. 'x' is swallowed and 'a' is replaced by 'A'. 中
    // never reaches OnKeyPress but still lands in the text.
    form.OnKeyPress = [&](TComponent*, char& key) {
        formSaw += key;
        if (key == 'x')
            key = 0;
        if (key == 'a')
            key = 'A';
    };
    form.first->OnKeyPress = [&](TComponent*, char& key) { editSaw += key; };
    driver.OnNextModal([&](TCustomForm&) {
        driver.Type("€a中x");
        driver.Then([&](TCustomForm& f) { f.SetModalResult(mrOk); });
    });
    form.ShowModal();
    EXPECT_EQ(formSaw, "\x80" "ax");
    EXPECT_EQ(editSaw, "\x80" "A");
    EXPECT_EQ(form.first->Text(), GBK("€A中"));
}

TEST(Form, MaximisingAsksOnCanResizeAndRestoringGivesBackTheBounds) {
    // The driver's screen uses the given work area. OnCanResize clamps the 2000 x 2000 request to
    // 1024 x 738 at 10,20, which puts the right edge at 1034 and the bottom at 758.
    TestDriver driver({0, 0, 1024, 738});
    SmallForm form;
    form.SetBounds(10, 20, 300, 200);
    // Clamps every proposed size to the work area, as the skinned base form does.
    form.OnCanResize = [](TComponent*, int& w, int& h, bool& resize) {
        const TRect area = Screen->WorkAreaRect();
        w = std::min(w, area.Width());
        h = std::min(h, area.Height());
    };
    form.SetBounds(10, 20, 2000, 2000);
    EXPECT_EQ(form.BoundsRect(), (TRect{10, 20, 1034, 758}));
    form.SetBounds(10, 20, 300, 200);
    driver.Platform().SetWorkArea({0, 30, 800, 600});
    // Maximising fills the new work area, and the client width is the window width less the
    // frame's left and right sides.
    form.SetWindowState(wsMaximized);
    EXPECT_EQ(form.BoundsRect(), (TRect{0, 30, 800, 600}));
    EXPECT_EQ(form.ClientWidth(), 800 - form.FrameSize().Left - form.FrameSize().Right);
    form.SetWindowState(wsNormal);
    // Restoring gives back the bounds from before maximising.
    EXPECT_EQ(form.BoundsRect(), (TRect{10, 20, 310, 220}));
}

TEST(Form, MoveStartedFromAMouseDownFollowsThePointerUntilRelease) {
    TestDriver driver;
    SmallForm form;
    form.SetBorderStyle(bsNone);
    form.SetPosition(poDesigned);
    form.SetBounds(100, 100, 200, 120);
    auto* bar = Add<TPanel>(form, "Bar", 0, 0);
    bar->SetAlign(alTop);
    bar->SetHeight(20);
    bar->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int, int) {
        // After this mouse-down on the bar, the form is expected to follow the pointer until the
        // button is released, with no control left holding the capture.
        ReleaseCapture();
        form.Perform(WM_SYSCOMMAND, 0xF012, 0);
    };
    driver.OnNextModal([&](TCustomForm& f) {
        // The drag from (50,10) to (80,50) moves 30 right and 40 down, so the form at 100,100 ends
        // at 130,140 and keeps its 200 x 120 size.
        driver.Drag(f, {50, 10}, {80, 50});
        driver.Then([&](TCustomForm& f) {
            EXPECT_EQ(f.BoundsRect(), (TRect{130, 140, 330, 260}));
            EXPECT_EQ(f.NativeWindow()->Bounds(), f.BoundsRect());
            EXPECT_EQ(f.CaptureControl(), nullptr);
            f.SetModalResult(mrOk);
        });
    });
    form.ShowModal();
}

TEST(Form, DraggingTheDrawnCaptionBarMovesTheWindow) {
    TestDriver driver;
    SmallForm form;
    form.SetBounds(100, 100, form.Width(), form.Height());
    driver.OnNextModal([&](TCustomForm& f) {
        // The drag inside the drawn caption bar moves -30,+50, taking the form from 100,100 to
        // 70,150.
        driver.Drag(f, {40, 8}, {10, 58});
        driver.Then([&](TCustomForm& f) {
            EXPECT_EQ(f.Left(), 70);
            EXPECT_EQ(f.Top(), 150);
            f.Hide();   // hiding a modal form ends its loop
        });
    });
    // Hiding ends the loop without a result, so ShowModal returns mrCancel.
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(Form, CentredOnTheWorkAreaWithoutAMainFormAndTitledInUtf8) {
    TestDriver driver({0, 40, 1000, 740});
    SmallForm form;
    form.SetPosition(poMainFormCenter);
    form.SetCaption(GBK("密码修改"));
    driver.OnNextModal([&](TCustomForm& f) {
        // With no main form, poMainFormCenter centres on the work area. Left is (1000 - width) /
        // 2, and top is 40 plus half of whatever the form leaves of the 700 rows.
        EXPECT_EQ(f.Left(), (1000 - f.Width()) / 2);
        EXPECT_EQ(f.Top(), 40 + (700 - f.Height()) / 2);
        auto* window = static_cast<platform::HeadlessWindow*>(f.NativeWindow());
        // The GBK caption reaches the native window as UTF-8, and the window is owned by the
        // application's handle.
        EXPECT_EQ(window->Title(), "密码修改");
        EXPECT_EQ(window->Owner(), Application->Handle());
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
}

// A main form destroyed before the next form shows is forgotten: that form centres on the work
// area as with no main form.
TEST(Form, ADestroyedMainFormIsForgotten) {
    TestDriver driver({0, 40, 1000, 740});
    auto* main = new SmallForm;
    main->SetBounds(0, 40, 300, 200);
    Application->SetMainForm(main);
    // Deleting the main form clears Application's reference to it, so the next form centres on the
    // work area.
    delete main;
    EXPECT_EQ(Application->MainForm(), nullptr);
    SmallForm form;
    form.SetPosition(poMainFormCenter);
    driver.OnNextModal([&](TCustomForm& f) {
        EXPECT_EQ(f.Left(), (1000 - f.Width()) / 2);
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
}

// A modal form freed inside its own loop is not called again: the form under it becomes active
// without the freed one being deactivated first.
TEST(Form, AnActiveFormFreedInItsOwnModalLoopIsNotCalledAgain) {
    TestDriver driver;
    SmallForm outer;
    std::vector<std::string> log;
    outer.OnActivate = [&](TComponent*) { log.push_back("outer activated"); };
    auto* inner = new SmallForm;
    inner->OnActivate = [&](TComponent*) { log.push_back("inner activated"); };
    inner->OnDeactivate = [&](TComponent*) { log.push_back("inner deactivated"); };
    driver.OnNextModal([&](TCustomForm&) {
        // Clears the log so that only what happens from inner's loop onward is checked.
        log.clear();
        inner->ShowModal();
    });
    driver.OnNextModal([&](TCustomForm& f) {
        EXPECT_EQ(&f, inner);
        // Deleting inner inside its own loop ends that loop, and the next step runs on outer.
        delete inner;
    });
    driver.Then([&](TCustomForm& f) {
        EXPECT_EQ(&f, &outer);
        f.SetModalResult(mrOk);
    });
    outer.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"inner activated", "outer activated"}));
}

// While the screen's cursor is set (the wait cursor of a long step), every form shows it over
// its controls' own; afterwards the control under the pointer shows its cursor again.
TEST(Form, TheScreenCursorStandsOverTheControlsCursorsForItsScope) {
    TestDriver driver;
    SmallForm form;
    auto cursor = [&] { return static_cast<const platform::HeadlessWindow*>(form.NativeWindow())->Cursor(); };
    std::vector<platform::CursorKind> seen;
    // Puts the pointer over the first edit, whose own cursor is the IBeam.
    driver.OnNextModal([&](TCustomForm& f) { driver.MouseMove(f, TestDriver::CenterOf(*form.first)); });
    driver.Then([&](TCustomForm& f) {
        seen.push_back(cursor());
        {
            // TScreenCursor sets the screen cursor for its scope, and the IBeam is back once the
            // block ends.
            TScreenCursor wait(crHourGlass);
            seen.push_back(cursor());
        }
        seen.push_back(cursor());
        f.SetModalResult(mrOk);
    });
    form.ShowModal();
    EXPECT_EQ(seen, (std::vector<platform::CursorKind>{platform::CursorKind::IBeam, platform::CursorKind::Wait,
                                                       platform::CursorKind::IBeam}));
}

// The classic application title: the program's file name without its extension.
TEST(Form, TheApplicationTitleIsTheProgramsFileNameWithoutExtension) {
    TApplication application;
    // The expected title is this test program's file name.
    EXPECT_EQ(application.Title(), "test_toolkit_ui");
}

TEST(Form, ExceptionFromOnCreateIsShownInTheErrorBoxAndTheFormStillCompletes) {
    InstallStandardControls();
    TestDriver driver;
    Application->SetTitle("Payroll");
    SmallForm form;
    // DoCreate must catch what OnCreate throws and show the message in an error box. The box
    // carries the application's title, and its OK button is the default, so Return closes it.
    form.OnCreate = [](TComponent*) { throw Exception("Cannot open file \"x.jpg\"."); };
    driver.OnNextModal([&](TCustomForm& box) {
        EXPECT_NE(dynamic_cast<TErrorBox*>(&box), nullptr);
        EXPECT_EQ(box.Caption(), "Payroll");
        EXPECT_EQ(box.BorderStyle(), bsSingle);
        bool shown = false;
        for (int i = 0; i < box.ControlCount(); ++i)
            shown = shown || box.Controls(i)->Caption() == "Cannot open file \"x.jpg\".";
        EXPECT_TRUE(shown);
        auto* ok = dynamic_cast<TButton*>(box.FindComponent("btnOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->Default());
        // An empty result means the box matches the stored image toolkit_error_box.
        EXPECT_EQ(TestDriver::CompareGolden(box, "toolkit_error_box"), "");
        driver.PressKey(VK_RETURN);
    });
    form.DoCreate();
    // DoCreate returns once the box closes with every step used, and the form can still be shown
    // afterwards.
    EXPECT_FALSE(driver.StepsLeft());
    driver.OnNextModal([&](TCustomForm& f) { driver.Click("Ok"); });
    EXPECT_EQ(form.ShowModal(), mrOk);
}

TEST(Form, ExceptionInAnEventHandlerIsShownAndTheModalLoopGoesOn) {
    TestDriver driver;
    SmallForm form;
    form.ok->SetModalResult(mrNone);
    form.ok->OnClick = [](TComponent*) { throw Exception("boom"); };
    driver.OnNextModal([&](TCustomForm&) { driver.Click("Ok"); });
    // The exception from OnClick brings up an error box with a modal loop of its own. After the
    // box's OK, the form's loop carries on.
    driver.OnNextModal([&](TCustomForm& box) { driver.Click("btnOK"); });   // the error box's OK
    driver.Then([&](TCustomForm& f) {
        EXPECT_EQ(&f, &form);
        f.SetModalResult(mrAbort);
    });
    EXPECT_EQ(form.ShowModal(), mrAbort);
}

TEST(Form, AModalLoopWithNothingLeftToDoFailsInsteadOfHanging) {
    TestDriver driver;
    SmallForm form;
    // With no steps queued, ShowModal throws, and it still leaves the modal stack empty and the
    // window hidden.
    EXPECT_THROW(form.ShowModal(), Exception);
    EXPECT_TRUE(Application->ModalForms().empty());
    EXPECT_FALSE(form.NativeWindow()->Visible());
}

TEST(Form, ToolWindowLooksAsDrawn) {
    // The same form, drawn at scale 1 and at scale 2, must match its own stored image each time.
    // Each pass builds its own driver and form.
    for (const auto& [scale, golden] : {std::pair{1.0, "toolkit_small_form"}, std::pair{2.0, "toolkit_small_form_2x"}}) {
        TestDriver driver;
        driver.SetDesktopScale(scale);
        SmallForm form;
        form.first->SetText("hello");
        form.second->SetText(GBK("中文"));
        driver.OnNextModal([&](TCustomForm& f) {
            EXPECT_EQ(TestDriver::CompareGolden(f, golden), "");
            f.SetModalResult(mrOk);
        });
        form.ShowModal();
    }
}

// At twice the scale: the frame's lines two pixels wide, the icon drawn at its pixels, the text
// at 24 pixels; Enter still reaches the box.
TEST(Form, TheErrorBoxLooksAsDrawnAtTwiceTheScale) {
    InstallStandardControls();
    TestDriver driver;
    driver.SetDesktopScale(2.0);
    Application->SetTitle("Payroll");
    driver.OnNextModal([&](TCustomForm& box) {
        EXPECT_EQ(TestDriver::CompareGolden(box, "toolkit_error_box_2x"), "");
        driver.Click("btnOK");
    });
    // ShowErrorBox runs the box's modal loop directly. The step clicks btnOK, and afterwards no
    // step may be left.
    ShowErrorBox("Cannot open file \"x.jpg\".");
    EXPECT_FALSE(driver.StepsLeft());
}

}
