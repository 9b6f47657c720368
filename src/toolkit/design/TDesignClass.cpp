/*
 * Describes one class that designs can name, and works out its streaming order by walking the base
 * pointers. AddProperty bumps a counter shared by every class. StreamingOrder keeps its result
 * until that counter moves, so a registration in any class makes every cached order stale.
 */
#include "toolkit/design/TDesignClass.h"

#include <algorithm>

TDesignClass::TDesignClass(std::string name, const TDesignClass* base, TFactory create,
                           std::function<bool(const TComponent&)> isInstance, bool isControl)
    : m_name(std::move(name)),
      m_base(base),
      m_create(std::move(create)),
      m_isInstance(std::move(isInstance)),
      m_isControl(isControl) {}

bool TDesignClass::InheritsFrom(const TDesignClass& other) const {
    // The walk starts at this class, so a class inherits from itself.
    for (const TDesignClass* c = this; c; c = c->m_base) {
        if (c == &other)
            return true;
    }
    return false;
}

void TDesignClass::AddProperty(std::string name, TPropertySetter setter) {
    const auto same = [&](const TDesignPropertyInfo& p) { return SameName(p.Name, name); };
    if (std::any_of(m_properties.begin(), m_properties.end(), same))
        throw Exception("design class " + m_name + " registers the property " + name + " twice");
    m_properties.push_back({std::move(name), std::move(setter)});
    ++s_registrations;
}

const std::vector<const TDesignPropertyInfo*>& TDesignClass::StreamingOrder() const {
    // The counter starts at 1 and the cached stamp at 0, so the first call computes the order.
    if (m_orderRegistrations == s_registrations)
        return m_order;
    std::vector<const TDesignPropertyInfo*> order;
    if (m_base)
        order = m_base->StreamingOrder();
    for (const TDesignPropertyInfo& own : m_properties) {
        // Dropping the inherited entry before appending moves a republished name to the class's
        // own place.
        std::erase_if(order, [&](const TDesignPropertyInfo* p) { return SameName(p->Name, own.Name); });
        order.push_back(&own);
    }
    m_order = std::move(order);
    m_orderRegistrations = s_registrations;
    return m_order;
}
