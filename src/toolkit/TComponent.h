#pragma once
#include "text/AnsiString.h"
#include "toolkit/TSet.h"

#include <memory>
#include <unordered_map>
#include <vector>

class TControl;

// csLoading: a stored design is being read into the component (cleared by Loaded).
// csDestroying: the destructor runs. csDesigning is never set: there is no form designer.
enum TComponentStateFlag { csLoading, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

// The root of the object model: an owner frees the components it owns, last created first.
class TComponent {
public:
    explicit TComponent(TComponent* owner);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return m_owner; }
    int ComponentCount() const { return int(m_components.size()); }
    TComponent* Components(int index) const { return m_components.at(std::size_t(index)); }
    // The owned component of that name (ASCII letters compared without case), or nullptr.
    TComponent* FindComponent(const AnsiString& name) const;
    // Moves an owned component to this owner; the owner frees it.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    const AnsiString& Name() const { return m_name; }
    // Throws Exception when the name is not an identifier or the owner has one of that name.
    void SetName(const AnsiString& name);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    TComponentState ComponentState() const { return m_state; }
    // A design reader sets csLoading before applying properties and calls Loaded after.
    void BeginLoading() { m_state << csLoading; }
    virtual void Loaded();

    // The class name as designs spell it ("TLabel").
    virtual const char* ClassName() const { return "TComponent"; }
    // The component as a control, or nullptr.
    virtual TControl* AsControl() { return nullptr; }

protected:
    // Marks the component as being destroyed; from then on its trackers and references tell it is
    // gone. Destructors of derived classes call it first.
    void Destroying() {
        m_state << csDestroying;
        m_alive.reset();
    }

private:
    friend class TComponentTracker;
    void IndexName(TComponent* component);
    void UnindexName(TComponent* component, const AnsiString& name);

    TComponent* m_owner = nullptr;
    std::vector<TComponent*> m_components;
    // The owned components by lower-case name, so that finding one does not walk them all.
    std::unordered_map<AnsiString, TComponent*> m_byName;
    std::size_t m_shadowedNames = 0;
    AnsiString m_name;
    int m_tag = 0;
    TComponentState m_state;
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

// Tells whether a component still exists and its destruction has not begun. Take one before
// raising an event that may destroy the component, and return at once when Alive() is false
// afterwards.
class TComponentTracker {
public:
    explicit TComponentTracker(const TComponent* component)
        : m_token(component ? component->m_alive : nullptr) {}
    bool Alive() const { return !m_token.expired(); }

private:
    std::weak_ptr<const bool> m_token;
};
