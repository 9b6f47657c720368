#pragma once
#include "toolkit/TComponent.h"
#include "toolkit/design/TDesignValue.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TDesignContext;
class TWinControl;

// Applies one design value to a component of the class (or of a class derived from it).
using TPropertySetter = std::function<void(TComponent&, const TDesignValue&, TDesignContext&)>;

struct TDesignPropertyInfo {
    std::string Name;          // as designs write it, dotted for sub-properties: "Font.Name"
    TPropertySetter Set;
};

// A class that designs can name: how to create it, whether a component is one, and its published
// properties in registration order.
class TDesignClass {
public:
    using TFactory = std::function<TComponent*(TComponent* owner, TWinControl* parent)>;

    TDesignClass(std::string name, const TDesignClass* base, TFactory create,
                 std::function<bool(const TComponent&)> isInstance, bool isControl);

    const std::string& Name() const { return m_name; }
    const TDesignClass* Base() const { return m_base; }
    bool InheritsFrom(const TDesignClass& other) const;
    // Whether a design can create it (forms built by their own classes cannot).
    bool Creatable() const { return bool(m_create); }
    TComponent* Create(TComponent* owner, TWinControl* parent) const { return m_create(owner, parent); }
    bool IsInstance(const TComponent& component) const { return m_isInstance(component); }
    // Controls need a parent that holds controls.
    bool IsControl() const { return m_isControl; }

    void AddProperty(std::string name, TPropertySetter setter);
    // The streaming order: the ancestors' properties first, then the class's own, each in
    // registration order. A name that a class registers again (republishes) takes the class's
    // own setter and its place among the class's own properties. Worked out once for each state
    // of the registrations.
    const std::vector<const TDesignPropertyInfo*>& StreamingOrder() const;

private:
    std::string m_name;
    const TDesignClass* m_base;
    TFactory m_create;
    std::function<bool(const TComponent&)> m_isInstance;
    bool m_isControl;
    std::vector<TDesignPropertyInfo> m_properties;
    mutable std::vector<const TDesignPropertyInfo*> m_order;
    mutable unsigned m_orderRegistrations = 0;   // s_registrations when m_order was worked out
    // Counts property registrations of every class, from 1, so a cached order of a class whose
    // ancestors gained a property is known to be stale.
    static inline unsigned s_registrations = 1;
};
