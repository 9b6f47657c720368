/*
 * Keeps registered design classes in two maps: the name map owns each class under its NameKey, and
 * the type map points into it.
 */
#include "toolkit/design/TDesignClasses.h"

#include "toolkit/design/StandardClasses.h"

const TDesignClass* TDesignClasses::Find(std::string_view name) const {
    const auto found = m_byName.find(NameKey(name));
    return found == m_byName.end() ? nullptr : found->second.get();
}

const TDesignClass* TDesignClasses::Find(std::type_index type) const {
    const auto found = m_byType.find(type);
    return found == m_byType.end() ? nullptr : found->second;
}

TDesignClass& TDesignClasses::Add(std::unique_ptr<TDesignClass> cls, std::type_index type) {
    const std::string key = NameKey(cls->Name());
    // Both maps are checked first, so a rejected class changes neither.
    if (m_byName.count(key) || m_byType.count(type))
        throw Exception("design class " + cls->Name() + " is registered already");
    // Taken before cls is moved from.
    TDesignClass& added = *cls;
    m_byName.emplace(key, std::move(cls));
    m_byType.emplace(type, &added);
    return added;
}

TDesignClasses& DesignClasses() {
    static TDesignClasses classes;
    // Runs RegisterStandardClasses once, on the first call, after the registry exists.
    static const bool standard = (RegisterStandardClasses(classes), true);
    (void)standard;
    return classes;
}
