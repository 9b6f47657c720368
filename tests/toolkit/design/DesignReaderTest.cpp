/*
 * Tests ReadDesign, which finds a design by file name through a TDesignFiles lookup and creates
 * each component it names through a TDesignClasses registry. It applies properties through
 * registered setters in each class's streaming order, then binds the root's fields, handlers and
 * references by name through TDesignBindings. An inherited design is read over its ancestor's.
 * TProbe logs each setter call and whether csLoading was set at the time. ProbeClasses builds the
 * registry once, Files serves designs from memory and Read joins them for a form class. Errors
 * come as EDesignError naming the design file, the line and the offending name.
 */
#include "graphics/TBitmap.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TWinControl.h"
#include "toolkit/design/DesignReader.h"
#include "toolkit/design/EmbeddedFiles.h"
#include "toolkit/design/TDesignClass.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A control that records the order in which the reader sets its properties.
class TProbe : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    const char* ClassName() const override { return "TProbe"; }

    // Each setter logs before storing, so m_log gives the order in which the reader applied
    // properties.
    void SetFirst(int value) { Record("First"); m_first = value; }
    void SetSecond(int value) { Record("Second"); m_second = value; }
    void SetText(const AnsiString& value) { Record("Text"); m_text = value; }
    void SetMode(TAlign value) { Record("Mode"); m_mode = value; }
    void SetBuddy(TProbe* value) { Record("Buddy"); m_buddy = value; }
    TPicture& Picture() { return m_picture; }

    // Starts at 7, so a design that omits First can be seen to leave it alone.
    int m_first = 7;
    int m_second = 0;
    AnsiString m_text = "initial";
    TAlign m_mode = alNone;
    TProbe* m_buddy = nullptr;
    TPicture m_picture;
    std::vector<std::string> m_log;
    TNotifyEvent OnPing;
    TKeyEvent OnKey;

private:
    // Adds " (not loading)" to any call made without csLoading; every expected log lacks it, so
    // all setters must run while loading.
    void Record(const char* name) {
        m_log.push_back(ComponentState().Contains(csLoading) ? name : std::string(name) + " (not loading)");
    }
};

class TProbeChild : public TProbe {
public:
    using TProbe::TProbe;
    const char* ClassName() const override { return "TProbeChild"; }
    // Ignores the value; only the call and its place in the order are checked.
    void SetThird(int value) { m_log.push_back("Third"); }
};

// A form-like root with fields and handlers.
class TTestForm : public TWinControl {
public:
    TTestForm() : TWinControl(nullptr) {}
    const char* ClassName() const override { return "TTestForm"; }

    void Ping(TComponent* sender) { m_pinged = sender; }
    // Clearing the key lets a test see that this handler, bound to OnKey, was the one that ran.
    void Key(TComponent* sender, WORD& key, TShiftState shift) { key = 0; }
    void SetText(const AnsiString& value) { m_text = value; }

    // The design's handler names are matched regardless of case: "OnKey = key" binds Key.
    static const TDesignBindings& Bindings() {
        static const TDesignBindings bindings = TDesignBindings()
            .Field("Probe1", &TTestForm::Probe1)
            .Handler("Ping", &TTestForm::Ping)
            .Handler("Key", &TTestForm::Key);
        return bindings;
    }

    TProbe* Probe1 = nullptr;
    TComponent* m_pinged = nullptr;
    AnsiString m_text;
};

class TDerivedTestForm : public TTestForm {
public:
    const char* ClassName() const override { return "TDerivedTestForm"; }
    // Include brings the base form's field and handlers in, so the derived design can bind them,
    // and Probe2 is added.
    static const TDesignBindings& Bindings() {
        static const TDesignBindings bindings =
            TDesignBindings().Include(TTestForm::Bindings()).Field("Probe2", &TDerivedTestForm::Probe2);
        return bindings;
    }
    TProbe* Probe2 = nullptr;
};

// Has no bindings of its own; the embedded-design test passes TTestForm::Bindings().
class TDesignTestForm : public TTestForm {
public:
    const char* ClassName() const override { return "TDesignTestForm"; }
};

// Allocated on the first call and never deleted, so the returned reference stays valid for the
// rest of the run.
const TDesignClasses& ProbeClasses() {
    static const TDesignClasses* classes = [] {
        auto* c = new TDesignClasses;
        // TBox is a TWinControl and so can parent controls, while TProbe, a TGraphicControl,
        // cannot; the "control in a control" case depends on this.
        c->Register<TWinControl>("TBox");
        c->Register<TTestForm, TWinControl>("TTestForm").Property("Text", &TTestForm::SetText);
        c->Register<TDerivedTestForm, TTestForm>("TDerivedTestForm");
        c->Register<TDesignTestForm, TTestForm>("TDesignTestForm");
        c->Register<TComponent>("TThing");
        // First, Second, Text is the order applied to a TProbe, whatever the order of the design's
        // lines: Text then Second in the design is logged as Second, Text.
        c->Register<TProbe>("TProbe")
            .Property("First", &TProbe::SetFirst)
            .Property("Second", &TProbe::SetSecond)
            .Property("Text", &TProbe::SetText)
            .Property("Mode", &TProbe::SetMode, TDesignNames<TAlign>{{"alNone", alNone}, {"alTop", alTop}})
            .Property("Buddy", &TProbe::SetBuddy)
            .Picture("Picture", &TProbe::Picture)
            .Event("OnPing", &TProbe::OnPing)
            .Event("OnKey", &TProbe::OnKey);
        // Registering First again moves it after the class's own Third: a TProbeChild applies
        // Second, Third, First.
        c->Register<TProbeChild, TProbe>("TProbeChild")
            .Property("Third", &TProbeChild::SetThird)
            .Property("First", &TProbeChild::SetFirst);
        return c;
    }();
    return *classes;
}

// Designs held in memory, by file name.
TDesignFiles Files(std::map<std::string, std::string> files) {
    return [files = std::move(files)](std::string_view name) -> std::optional<std::string_view> {
        const auto found = files.find(std::string(name));
        if (found == files.end())
            return std::nullopt;
        return std::string_view(found->second);
    };
}

// ReadDesign looks up "<className>.dfm", as the file keys here and the design names in the errors
// show.
template <class Form>
void Read(Form& form, const std::string& className, std::map<std::string, std::string> files) {
    ReadDesign(form, className, Form::Bindings(), Files(std::move(files)), ProbeClasses());
}

// The probes' logs also show the order is that of registration, not of the design text; children
// get the root as both owner and parent.
TEST(DesignReader, AppliesPropertiesInStreamingOrderAndKeepsOmittedOnes) {
    TTestForm form;
    Read(form, "TTestForm", {{"TTestForm.dfm",
                              "object TestForm: TTestForm\n"
                              "  object Probe1: TProbe\n"
                              "    Text = 'second'\n"
                              "    Second = 2\n"
                              "  end\n"
                              "  object Probe3: TProbeChild\n"
                              "    First = 1\n"
                              "    Third = 3\n"
                              "    Second = 2\n"
                              "  end\n"
                              "end\n"}});
    ASSERT_NE(form.Probe1, nullptr);
    EXPECT_EQ(form.Probe1->m_log, (std::vector<std::string>{"Second", "Text"}));
    EXPECT_EQ(form.Probe1->m_first, 7) << "omitted: keeps its initial value";
    EXPECT_EQ(form.Probe1->m_text, "second");
    EXPECT_EQ(form.Probe1->Parent(), &form);
    EXPECT_EQ(form.Probe1->Owner(), &form);
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_FALSE(form.Probe1->ComponentState().Contains(csLoading)) << "Loaded ran";
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
    // The ancestor's Second first, then the class's own Third and the republished First.
    auto* child = dynamic_cast<TProbe*>(form.FindComponent("Probe3"));
    ASSERT_NE(child, nullptr);
    EXPECT_STREQ(child->ClassName(), "TProbeChild");
    EXPECT_EQ(child->m_log, (std::vector<std::string>{"Second", "Third", "First"}));
}

// The streaming order is worked out once and kept; a property an ancestor registers later takes
// its place in the order of every class derived from it.
TEST(DesignClass, AStreamingOrderFollowsPropertiesRegisteredLaterOnAnAncestor) {
    // Returns each property's name in the order StreamingOrder yields them.
    const auto names = [](const TDesignClass& cls) {
        std::vector<std::string> out;
        for (const TDesignPropertyInfo* p : cls.StreamingOrder())
            out.push_back(p->Name);
        return out;
    };
    const auto any = [](const TComponent&) { return true; };
    TDesignClass base("TBase", nullptr, nullptr, any, false);
    TDesignClass derived("TDerived", &base, nullptr, any, false);
    base.AddProperty("Left", {});
    derived.AddProperty("Caption", {});
    // "left" is the same name as the base's "Left" regardless of case, so it replaces it in the
    // derived order rather than being added a second time.
    derived.AddProperty("left", {});
    EXPECT_EQ(names(derived), (std::vector<std::string>{"Caption", "left"}));
    // Added after the derived order was first asked for; it still appears first there, as an
    // ancestor property.
    base.AddProperty("Top", {});
    EXPECT_EQ(names(derived), (std::vector<std::string>{"Top", "Caption", "left"}));
    EXPECT_EQ(names(base), (std::vector<std::string>{"Left", "Top"}));
}

// Each object's name is looked up as it is created and named: twenty thousand siblings are all
// read, in order, with references between the first and the last.
TEST(DesignReader, ReadsTwentyThousandSiblings) {
    // 20000 probes plus Last make 20001 components, each probe's First set to its index.
    std::string text = "object TestForm: TTestForm\n";
    for (int i = 0; i < 20000; ++i)
        text += "  object Probe" + std::to_string(i) + ": TProbe\n    First = " + std::to_string(i) + "\n  end\n";
    text += "  object Last: TProbe\n    Buddy = Probe0\n  end\nend\n";
    TTestForm form;
    Read(form, "TTestForm", {{"TTestForm.dfm", text}});
    ASSERT_EQ(form.ComponentCount(), 20001);
    // FindComponent matches regardless of case, so "probe19999" finds Probe19999.
    EXPECT_EQ(static_cast<TProbe*>(form.FindComponent("probe19999"))->m_first, 19999);
    EXPECT_EQ(static_cast<TProbe*>(form.FindComponent("Last"))->m_buddy, form.FindComponent("Probe0"));
}

// Probe1 names Probe2 before Probe2 is created, and Probe2 sits inside Box, not directly on the
// form.
TEST(DesignReader, BindsHandlersFieldsAndReferences) {
    TTestForm form;
    Read(form, "TTestForm", {{"TTestForm.dfm",
                              "object TestForm: TTestForm\n"
                              "  object Probe1: TProbe\n"
                              "    Buddy = Probe2\n"
                              "    OnPing = Ping\n"
                              "    OnKey = key\n"
                              "    Mode = ALTOP\n"
                              "  end\n"
                              "  object Box: TBox\n"
                              "    object Probe2: TProbe\n"
                              "      Buddy = Probe1\n"
                              "    end\n"
                              "  end\n"
                              "end\n"}});
    ASSERT_NE(form.Probe1, nullptr);
    ASSERT_TRUE(form.Probe1->OnPing);
    form.Probe1->OnPing(form.Probe1);
    EXPECT_EQ(form.m_pinged, form.Probe1);
    WORD key = 13;
    // The handler clears the key it is given, proving OnKey was bound to Key.
    form.Probe1->OnKey(form.Probe1, key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(form.Probe1->m_mode, alTop);
    auto* probe2 = dynamic_cast<TProbe*>(form.FindComponent("Probe2"));
    ASSERT_NE(probe2, nullptr);
    EXPECT_EQ(probe2->Parent(), form.FindComponent("Box"));
    EXPECT_EQ(form.Probe1->m_buddy, probe2) << "a forward reference is resolved at the end";
    EXPECT_EQ(probe2->m_buddy, form.Probe1);
}

// The ancestor design is read first, then the derived design over it: inherited entries change
// existing components and object entries add new ones.
TEST(DesignReader, InheritedDesignChangesAncestorChildrenAndAddsNew) {
    const std::string base =
        "object TestForm: TTestForm\n"
        "  Text = 'base'\n"
        "  object Probe1: TProbe\n"
        "    First = 1\n"
        "    Text = 'base'\n"
        "  end\n"
        "  object Box: TBox\n"
        "  end\n"
        "end\n";
    const std::string derived =
        "inherited DerivedTestForm: TDerivedTestForm\n"
        "  inherited Probe1: TProbe\n"
        "    Text = 'derived'\n"
        "  end\n"
        "  inherited Box: TBox\n"
        "    object Probe2: TProbe\n"
        "      First = 2\n"
        "    end\n"
        "  end\n"
        "end\n";
    TDerivedTestForm form;
    Read(form, "TDerivedTestForm", {{"TTestForm.dfm", base}, {"TDerivedTestForm.dfm", derived}});
    EXPECT_EQ(form.Name(), "DerivedTestForm");
    // The root's Text comes from the ancestor design alone, since the derived design does not set
    // it.
    EXPECT_EQ(form.m_text, "base");
    ASSERT_NE(form.Probe1, nullptr);
    EXPECT_EQ(form.Probe1->m_first, 1) << "the ancestor's value stays";
    EXPECT_EQ(form.Probe1->m_text, "derived");
    // The ancestor's First and Text run first, then the derived design's Text, so Text is set
    // twice.
    EXPECT_EQ(form.Probe1->m_log, (std::vector<std::string>{"First", "Text", "Text"}));
    ASSERT_NE(form.Probe2, nullptr);
    EXPECT_EQ(form.Probe2->m_first, 2);
    EXPECT_EQ(form.Probe2->Parent(), form.FindComponent("Box"));
    // Probe1 and Box from the ancestor plus Probe2 from the derived design.
    EXPECT_EQ(form.ComponentCount(), 3);
}

// text is a std::string because most cases are built by adding to head.
struct TBadCase {
    const char* name;
    std::string text;
    int line;
    const char* offending;
    const char* says;
};

TEST(DesignReader, BadDesignsNameDesignLineAndName) {
    const std::string head = "object TestForm: TTestForm\n";
    const TBadCase cases[] = {
        {"unknown class", head + "  object Probe1: TProbeX\n  end\nend\n", 2, "TProbeX", "unknown class"},
        {"unknown property", head + "  object Probe1: TProbe\n    Frist = 1\n  end\nend\n", 3, "Frist",
         "unknown property"},
        {"sub-property of none", head + "  object Probe1: TProbe\n    First.Name = 1\n  end\nend\n", 3,
         "First.Name", "unknown property"},
        {"wrong kind of value", head + "  object Probe1: TProbe\n    First = 'one'\n  end\nend\n", 3, "First",
         "integer expected"},
        {"unknown enum value", head + "  object Probe1: TProbe\n    Mode = alSideways\n  end\nend\n", 3, "Mode",
         "alSideways"},
        {"unknown handler", head + "  object Probe1: TProbe\n    OnPing = Pong\n  end\nend\n", 3, "OnPing",
         "unknown handler \"Pong\""},
        {"handler of another signature", head + "  object Probe1: TProbe\n    OnPing = Key\n  end\nend\n", 3,
         "OnPing", "\"Key\" does not have the event's parameters"},
        {"missing picture", head + "  object Probe1: TProbe\n    Picture = 'none.bmp'\n  end\nend\n", 3,
         "Picture", "none.bmp"},
        {"property twice", head + "  object Probe1: TProbe\n    First = 1\n    first = 2\n  end\nend\n", 4, "first",
         "twice"},
        {"duplicate component", head + "  object Probe1: TProbe\n  end\n  object probe1: TProbe\n  end\nend\n", 4,
         "probe1", "exists already"},
        {"control in a control", head + "  object Probe1: TProbe\n  end\n  object _: TProbe\n    object x: TProbe\n"
         "    end\n  end\nend\n", 5, "x", "its parent holds none"},
        {"field of another class", head + "  object Probe1: TBox\n  end\nend\n", 2, "Probe1", "field"},
        {"field without component", head + "end\n", 0, "Probe1", "field"},
        {"missing reference", head + "  object Probe1: TProbe\n    Buddy = Nobody\n  end\nend\n", 3, "Nobody",
         "no component"},
        {"reference of another class", head + "  object Probe1: TProbe\n    Buddy = Box\n  end\n"
         "  object Box: TBox\n  end\nend\n", 3, "Buddy", "TWinControl"},
        {"root of another class", "object TestForm: TProbe\nend\n", 1, "TProbe", "does not match"},
        {"form class in a design", head + "  object Inner: TTestForm\n  end\nend\n", 2, "TTestForm",
         "cannot create"},
        {"inherited component missing", head + "  inherited Probe9: TProbe\n  end\nend\n", 2, "Probe9",
         "no inherited component"},
        {"inherited design without ancestor", "inherited TestForm: TTestForm\nend\n", 1, "TTestForm",
         "no ancestor"},
        {"malformed", head + "  object Probe1: TProbe\n    First = = 1\n  end\nend\n", 3, "=", "value expected"},
    };
    // Each case reads into a fresh form, so no case sees components left by another.
    for (const TBadCase& c : cases) {
        TTestForm form;
        try {
            Read(form, "TTestForm", {{"TTestForm.dfm", c.text}});
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EDesignError& e) {
            EXPECT_EQ(e.Design(), "TTestForm.dfm") << c.name;
            EXPECT_EQ(e.Line(), c.line) << c.name << ": " << e.Message();
            EXPECT_EQ(e.Name(), c.offending) << c.name << ": " << e.Message();
            EXPECT_NE(e.Message().find(c.says), std::string::npos) << c.name << ": " << e.Message();
            // The message must also carry the offending name itself, not only the describing
            // words.
            EXPECT_NE(e.Message().find(c.offending), std::string::npos) << c.name << ": " << e.Message();
        }
    }
}

// The bad value is in the ancestor design, so the error names TTestForm.dfm and its line, not the
// derived file.
TEST(DesignReader, ErrorsInAnAncestorDesignNameThatDesign) {
    TDerivedTestForm form;
    try {
        Read(form, "TDerivedTestForm",
             {{"TTestForm.dfm", "object TestForm: TTestForm\n  Text = 1\nend\n"},
              {"TDerivedTestForm.dfm", "inherited DerivedTestForm: TDerivedTestForm\nend\n"}});
        FAIL() << "no error";
    } catch (const EDesignError& e) {
        EXPECT_EQ(e.Design(), "TTestForm.dfm");
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.Name(), "Text");
    }
    TTestForm missing;
    try {
        // With no files at all, the error names the missing design and the class whose design it
        // would be.
        Read(missing, "TTestForm", {});
        FAIL() << "no error";
    } catch (const EDesignError& e) {
        EXPECT_EQ(e.Design(), "TTestForm.dfm");
        EXPECT_EQ(e.Name(), "TTestForm");
    }
}

// Reads a design and its bitmap from the files built into the program instead of from the
// in-memory map.
TEST(DesignReader, ReadsEmbeddedDesignAndPicture) {
    TDesignTestForm form;
    ReadDesign(form, "TDesignTestForm", TTestForm::Bindings(), EmbeddedDesignFiles(), ProbeClasses());
    EXPECT_EQ(form.m_text, "embedded");
    ASSERT_NE(form.Probe1, nullptr);
    EXPECT_EQ(form.Probe1->m_first, 3);
    const TBitmap& dot = form.Probe1->Picture().Bitmap();
    ASSERT_EQ(dot.Width(), 2);
    ASSERT_EQ(dot.Height(), 2);
    EXPECT_EQ(dot.GetPixel(0, 1), clRed);
    EXPECT_EQ(dot.GetPixel(1, 0), clWhite);
    // Embedded file names match regardless of case, and an unknown name gives nullptr.
    EXPECT_NE(FindEmbeddedFile("designtest_dot.BMP"), nullptr) << "file names ignore case";
    EXPECT_EQ(FindEmbeddedFile("Missing.bmp"), nullptr);
}

}
