/*
 * Tests that CreateForm and CreateOwnedForm build a form from its registered design class, bind
 * its field and handlers, run OnCreate once while the form is built and OnDestroy while the
 * derived part still exists. When reading the design fails, EDesignError is thrown before either
 * event runs. A base form logs both events into a caller's Log, a derived form overrides the
 * virtual its OnDestroy asks, and a broken form is registered under the base. Each form class
 * registers itself through a function-local static, so repeated calls register it only once.
 */
#include "controls/StandardControls.h"
#include "controls/TLabel.h"
#include "toolkit/design/CreateForm.h"
#include "toolkit/design/EDesignError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Logs its OnCreate and OnDestroy; OnDestroy asks a virtual that a derived class answers.
class TFactoryTestForm : public TForm {
public:
    const char* ClassName() const override { return "TFactoryTestForm"; }
    static void RegisterDesignClasses() {
        InstallStandardControls();
        // The comma expression runs Register only on the first call, so later calls do not
        // register the class twice.
        static const bool registered = (DesignClasses().Register<TFactoryTestForm, TForm>("TFactoryTestForm"), true);
        (void)registered;
    }
    // Binds the design's Label1 to the field and its FormCreate and FormDestroy handler names to
    // these methods.
    static const TDesignBindings& Bindings() {
        static const TDesignBindings bindings = TDesignBindings()
            .Field("Label1", &TFactoryTestForm::Label1)
            .Handler("FormCreate", &TFactoryTestForm::FormCreate)
            .Handler("FormDestroy", &TFactoryTestForm::FormDestroy);
        return bindings;
    }

    // The first test expects "create derived", so the caption from the design is already set when
    // this handler runs.
    void FormCreate(TComponent*) { m_log.push_back("create " + Caption()); }
    // Describe is virtual, so this entry shows whether the derived override was still reachable
    // when OnDestroy ran.
    void FormDestroy(TComponent*) { m_log.push_back("destroy " + Describe()); }
    virtual std::string Describe() const { return "a base form"; }

    TLabel* Label1 = nullptr;

protected:
    // The tests build forms only through CreateForm and CreateOwnedForm, which pass the log, and
    // any description, on to this constructor.
    TFactoryTestForm(TComponent* owner, Log& log) : TForm(owner), m_log(log) {}
    // The form writes here until OnDestroy, so the Log must outlive the form; each test declares
    // its Log first.
    Log& m_log;
};

// Its design inherits the base form's; its own state must still be there for OnDestroy.
class TFactoryDerivedForm : public TFactoryTestForm {
public:
    const char* ClassName() const override { return "TFactoryDerivedForm"; }
    static void RegisterDesignClasses() {
        // The base class is registered before this class names it as its ancestor; the lambda runs
        // once.
        static const bool registered = [] {
            TFactoryTestForm::RegisterDesignClasses();
            DesignClasses().Register<TFactoryDerivedForm, TFactoryTestForm>("TFactoryDerivedForm");
            return true;
        }();
        (void)registered;
    }
    std::string Describe() const override { return m_description; }

protected:
    TFactoryDerivedForm(TComponent* owner, Log& log, std::string description)
        : TFactoryTestForm(owner, log), m_description(std::move(description)) {}

private:
    std::string m_description;
};

// Its design binds both events and then names a class that does not exist.
class TFactoryBrokenForm : public TFactoryTestForm {
public:
    const char* ClassName() const override { return "TFactoryBrokenForm"; }
    static void RegisterDesignClasses() {
        static const bool registered = [] {
            TFactoryTestForm::RegisterDesignClasses();
            DesignClasses().Register<TFactoryBrokenForm, TFactoryTestForm>("TFactoryBrokenForm");
            return true;
        }();
        (void)registered;
    }

protected:
    TFactoryBrokenForm(TComponent* owner, Log& log) : TFactoryTestForm(owner, log) {}
};

TEST(CreateForm, ReadsTheDesignRunsOnCreateOnceAndOnDestroyWhileTheWholeClassLives) {
    Log log;
    auto form = CreateForm<TFactoryDerivedForm>(log, "the derived form");
    EXPECT_EQ(form->Name(), "FactoryDerivedForm");
    ASSERT_NE(form->Label1, nullptr);
    EXPECT_EQ(form->Label1->Caption(), "label");
    EXPECT_EQ(log, (Log{"create derived"}));
    // Calling DoCreate again adds no second "create" entry, which is what "once" means here.
    form->DoCreate();
    // Destroying the form runs OnDestroy, and the entry carries the derived description, not "a
    // base form".
    form.reset();
    EXPECT_EQ(log, (Log{"create derived", "destroy the derived form"}));
}

TEST(CreateForm, AnOwnerFreesTheFormItWasGivenAndOnDestroyStillRunsFirst) {
    Log log;
    auto* owner = new TComponent(nullptr);
    // The owner holds the form as its first component and frees it when the owner is deleted, so
    // the test never deletes the form itself.
    TFactoryDerivedForm* form = &CreateOwnedForm<TFactoryDerivedForm>(*owner, log, "owned");
    EXPECT_EQ(owner->Components(0), form);
    delete owner;
    EXPECT_EQ(log, (Log{"create derived", "destroy owned"}));
}

TEST(CreateForm, ADesignThatCannotBeReadThrowsWithoutRunningEitherEvent) {
    Log log;
    // No entry at all: OnCreate never ran because reading failed, and no OnDestroy ran for the
    // partly built form.
    EXPECT_THROW(CreateForm<TFactoryBrokenForm>(log), EDesignError);
    EXPECT_TRUE(log.empty());
}

}
