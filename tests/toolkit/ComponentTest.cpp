/*
 * Checks component ownership and naming, and how other objects learn that a component has been
 * destroyed. Probe writes its name to a shared log from its destructor, so a test can see the
 * order in which an owner frees its components. The later tests cover a control's popup menu,
 * TComponentTracker, and TComponentRef read during destruction.
 */
#include "text/Exception.h"
#include "controls/TPopupMenu.h"
#include "toolkit/TComponentRef.h"
#include "toolkit/TControl.h"
#include "toolkit/TWinControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its own destruction in a shared log.
struct Probe : TComponent {
    std::vector<std::string>& log;
    Probe(TComponent* owner, const char* name, std::vector<std::string>& l) : TComponent(owner), log(l) {
        SetName(name);
    }
    // The name is read here, before the base destructor runs, so it is still set.
    ~Probe() override { log.push_back(Name()); }
};

TEST(Component, OwnerFreesOwnedComponentsLastCreatedFirst) {
    std::vector<std::string> log;
    auto* owner = new Probe(nullptr, "Owner", log);
    new Probe(owner, "A", log);
    auto* b = new Probe(owner, "B", log);
    new Probe(owner, "C", log);
    delete b;   // an owned component freed early leaves its owner's list
    EXPECT_EQ(owner->ComponentCount(), 2);
    delete owner;
    // B is logged first because it was deleted on its own. The owner's own destructor body then
    // logs "Owner" before its base frees C and then A, last created first.
    EXPECT_EQ(log, (std::vector<std::string>{"B", "Owner", "C", "A"}));
}

TEST(Component, NamesAreUniqueIdentifiersFoundWithoutCase) {
    std::vector<std::string> log;
    Probe owner(nullptr, "Owner", log);
    auto* edit = new Probe(&owner, "edtNewPassword", log);
    EXPECT_EQ(owner.FindComponent("EDTNEWPASSWORD"), edit);
    EXPECT_EQ(owner.FindComponent("missing"), nullptr);
    auto* other = new Probe(&owner, "Other", log);
    // Within an owner, names are compared without case and must be identifiers. A SetName that
    // fails throws Exception and keeps the old name.
    EXPECT_THROW(other->SetName("edtnewpassword"), Exception);
    EXPECT_THROW(other->SetName("1abc"), Exception);
    EXPECT_THROW(other->SetName("a b"), Exception);
    EXPECT_EQ(other->Name(), "Other");
}

// Finding by name follows renames, removals and components moved in from another owner: of two
// with one name, the first in order is found, and the other once the first has left.
TEST(Component, FindingANameFollowsRenamesRemovalsAndMoves) {
    std::vector<std::string> log;
    Probe owner(nullptr, "Owner", log);
    Probe elsewhere(nullptr, "Elsewhere", log);
    auto* label = new Probe(&owner, "lblHint", log);
    label->SetName("lblAnswer");
    EXPECT_EQ(owner.FindComponent("lblhint"), nullptr);
    EXPECT_EQ(owner.FindComponent("LBLANSWER"), label);
    // An empty name takes the component out of name lookup.
    label->SetName("");
    EXPECT_EQ(owner.FindComponent("lblAnswer"), nullptr);
    label->SetName("lblAnswer");

    auto* twin = new Probe(&elsewhere, "LblAnswer", log);
    // InsertComponent moves twin from elsewhere into owner, which leaves owner with two names that
    // differ only in case.
    owner.InsertComponent(twin);
    EXPECT_EQ(owner.FindComponent("lblanswer"), label);
    owner.RemoveComponent(label);
    EXPECT_EQ(owner.FindComponent("lblanswer"), twin);
    elsewhere.InsertComponent(label);
    EXPECT_EQ(elsewhere.FindComponent("lblAnswer"), label);
    // Deleting twin also takes it out of its owner's lookup.
    delete twin;
    EXPECT_EQ(owner.FindComponent("lblanswer"), nullptr);
}

TEST(Component, AControlForgetsAPopupMenuThatIsDestroyed) {
    TControl control(nullptr);
    auto* menu = new TPopupMenu(nullptr);
    control.SetPopupMenu(menu);
    // Deleting the menu must clear the control's reference to it.
    delete menu;
    EXPECT_EQ(control.PopupMenu(), nullptr);
}

TEST(Component, TrackerTellsWhetherTheComponentStillExists) {
    auto* c = new TComponent(nullptr);
    // The tracker is attached while c is alive and reports its destruction after the delete.
    TComponentTracker tracker(c);
    EXPECT_TRUE(tracker.Alive());
    delete c;
    EXPECT_FALSE(tracker.Alive());
}

TEST(Component, ReferenceReadsNullFromTheStartOfTheDestruction) {
    // A child that reads the reference to its parent when the parent's destructor frees it.
    struct Reporter : TControl {
        const TComponentRef<TWinControl>& ref;
        TWinControl*& seen;
        Reporter(TWinControl* parent, const TComponentRef<TWinControl>& r, TWinControl*& s)
            : TControl(parent), ref(r), seen(s) {
            SetParent(parent);
        }
        // Records what the reference reads at the moment panel's destructor frees this child.
        ~Reporter() override { seen = ref; }
    };
    auto* panel = new TWinControl(nullptr);
    const TComponentRef<TWinControl> ref = panel;
    TWinControl* seen = panel;
    new Reporter(panel, ref, seen);
    EXPECT_EQ(ref.Get(), panel);
    delete panel;
    // seen being null shows that the reference already reads null while panel's destructor frees
    // its children, and not only after that destructor returns.
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(ref.Get(), nullptr);
}

}
