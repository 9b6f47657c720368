/*
 * Looks up fields and handlers by a linear scan with SameName, returning the first match. Include
 * appends another set after the current entries, so an entry already present wins over an included
 * one of the same name.
 */
#include "toolkit/design/TDesignBindings.h"

#include "toolkit/design/DesignNames.h"

TDesignBindings& TDesignBindings::Include(const TDesignBindings& other) {
    m_fields.insert(m_fields.end(), other.m_fields.begin(), other.m_fields.end());
    m_handlers.insert(m_handlers.end(), other.m_handlers.begin(), other.m_handlers.end());
    return *this;
}

const TDesignBindings::TField* TDesignBindings::FindField(std::string_view name) const {
    for (const TField& field : m_fields) {
        if (SameName(field.Name, name))
            return &field;
    }
    return nullptr;
}

const std::any* TDesignBindings::FindHandler(std::string_view name) const {
    for (const THandler& handler : m_handlers) {
        if (SameName(handler.Name, name))
            return &handler.Binder;
    }
    return nullptr;
}
