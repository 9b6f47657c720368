/*
 * Keeps the owner tree: each component sits in at most one owner's list and name index, moves
 * between owners through InsertComponent and RemoveComponent, and frees what it owns when
 * destroyed. Names are ASCII identifiers that SetName keeps unique within an owner, looked up
 * without regard to case through a map. Duplicates brought in by moving a component are shadowed
 * and counted, so removing the indexed one can promote another.
 */
#include "toolkit/TComponent.h"

#include "text/Exception.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

bool IsIdentifier(const AnsiString& name) {
    if (name.empty())
        return false;
    auto letter = [](unsigned char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return letter(static_cast<unsigned char>(c)) || (c >= '0' && c <= '9');
    });
}

// From the end: an owner frees its components last first.
void Erase(std::vector<TComponent*>& list, TComponent* item) {
    const auto found = std::find(list.rbegin(), list.rend(), item);
    if (found != list.rend())
        list.erase(std::next(found).base());
}

}

TComponent::TComponent(TComponent* owner) {
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Marked first, so trackers and references read it as gone while its owned components are
    // deleted.
    Destroying();
    // Each deleted child's destructor removes it from this list, which is what shrinks the list,
    // so the last created is freed first.
    while (!m_components.empty())
        delete m_components.back();
    if (m_owner)
        m_owner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    if (name.empty())
        return nullptr;
    const auto found = m_byName.find(LowerCaseAscii(name));
    return found == m_byName.end() ? nullptr : found->second;
}

void TComponent::InsertComponent(TComponent* component) {
    // A null component, or one already owned here, changes nothing; otherwise the component leaves
    // its old owner's list and index first.
    if (!component || component->m_owner == this)
        return;
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    m_components.push_back(component);
    component->m_owner = this;
    IndexName(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->m_owner != this)
        return;
    Erase(m_components, component);
    component->m_owner = nullptr;
    UnindexName(component, component->m_name);
}

void TComponent::SetName(const AnsiString& name) {
    if (name == m_name)
        return;
    if (!name.empty() && !IsIdentifier(name))
        throw Exception("\"" + name + "\" is not a valid component name");
    if (m_owner && !name.empty()) {
        TComponent* other = m_owner->FindComponent(name);
        if (other && other != this)
            throw Exception("A component named " + name + " already exists");
    }
    const AnsiString previous = std::exchange(m_name, name);
    if (m_owner) {
        m_owner->UnindexName(this, previous);
        m_owner->IndexName(this);
    }
}

// The first owned component of a name is the one found, as a walk in order would find it. Later
// ones of the same name (moved in from another owner) are shadowed, and only counted.
void TComponent::IndexName(TComponent* component) {
    if (!component->m_name.empty() && !m_byName.emplace(LowerCaseAscii(component->m_name), component).second)
        ++m_shadowedNames;
}

void TComponent::UnindexName(TComponent* component, const AnsiString& name) {
    if (name.empty())
        return;
    const AnsiString key = LowerCaseAscii(name);
    const auto found = m_byName.find(key);
    if (found == m_byName.end())
        return;
    // A different component indexed under this name means this one was a shadowed duplicate, so
    // only the count drops.
    if (found->second != component) {
        --m_shadowedNames;
        return;
    }
    m_byName.erase(found);
    if (m_shadowedNames == 0)
        return;
    // The first other owned component with the same lower-case name takes the freed index slot.
    for (TComponent* c : m_components)
        if (c != component && LowerCaseAscii(c->m_name) == key) {
            m_byName.emplace(key, c);
            --m_shadowedNames;
            return;
        }
}

void TComponent::Loaded() {
    m_state >> csLoading;
}
