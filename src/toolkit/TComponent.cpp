#include "toolkit/TComponent.h"

#include "text/Exception.h"

#include <algorithm>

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

void Erase(std::vector<TComponent*>& list, TComponent* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}

TComponent::TComponent(TComponent* owner) {
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    while (!m_components.empty())
        delete m_components.back();
    if (m_owner)
        m_owner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    if (name.empty())
        return nullptr;
    const AnsiString wanted = LowerCaseAscii(name);
    for (TComponent* c : m_components)
        if (LowerCaseAscii(c->m_name) == wanted)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->m_owner == this)
        return;
    if (component->m_owner)
        component->m_owner->RemoveComponent(component);
    m_components.push_back(component);
    component->m_owner = this;
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->m_owner != this)
        return;
    Erase(m_components, component);
    component->m_owner = nullptr;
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
    m_name = name;
}

void TComponent::Loaded() {
    m_state >> csLoading;
}
